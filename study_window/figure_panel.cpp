/*
 * Shows the figure choices in a form, reads them back and records each change for undoing. A
 * change in a control leads to `changed`, whose first receiver, Record, compares the boxes with
 * `recorded_` and pushes a ChoiceChange onto the history. Undo and redo come back through
 * SetChoices, which fills the boxes with signals blocked and updates `recorded_` before its single
 * `changed`, so that Record finds nothing new. The size and the resolution govern the sides'
 * ranges, so they are always settled before the sides are set.
 */
#include "study_window/figure_panel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QUndoStack>

#include <cmath>
#include <utility>

#include "study_window/choice_change.h"
#include "study_window/readable.h"
#include "study_window/typing_pause.h"
#include "study_window/wheel_filter.h"

namespace sdt::study_window {

namespace {

using Size = FigureChoices::Size;

// The order in the box. The items carry the enum's value as data, and the panel reads that and not
// the index, so the order can change freely; the first entry is also the fallback for a size not
// found.
constexpr Size kSizes[] = {Size::Pane, Size::OneColumn, Size::TwoColumns, Size::Millimetres, Size::Pixels};

QString SizeName(Size size)
{
    switch (size) {
    case Size::Pane: return FigurePanel::tr("As the pane");
    case Size::OneColumn: return FigurePanel::tr("One journal column (85 mm)");
    case Size::TwoColumns: return FigurePanel::tr("Two journal columns (174 mm)");
    case Size::Millimetres: return FigurePanel::tr("Millimetres");
    case Size::Pixels: return FigurePanel::tr("Pixels");
    }
    return {};
}

// Says what is wrong with the first entry that cannot be read, quoting it as typed, and that the
// table's own names are shown meanwhile.
QString NamesProblem(const plot::NamesFault& fault)
{
    const QString entry = QString::fromStdString(fault.entry);
    switch (fault.kind) {
    case plot::NamesFault::Kind::NoEquals:
        return FigurePanel::tr("\"%1\" has no \"=\": write NAME=SHOWN; until then the names are the table's")
            .arg(entry);
    case plot::NamesFault::Kind::EmptySide:
        return FigurePanel::tr("\"%1\" needs a name on each side of \"=\"; until then the names are the table's")
            .arg(entry);
    case plot::NamesFault::Kind::Twice:
        return FigurePanel::tr("\"%1\" is given twice; until it is given once the names are the table's").arg(entry);
    }
    return {};
}

// The longest side on paper whose pixels a PNG can hold at `dpi`, to the box's tenth of a millimetre.
double MostMillimetres(int dpi) { return std::min(1000.0, std::floor(plot::kMostPixels * 254.0 / dpi) / 10); }

// The merging of a spin box's steps, one kind for each box.
enum Merging { kNoMerging = -1, kWidthSteps = 20, kHeightSteps, kDpiSteps, kFontSteps };

}  // namespace

// Builds the rows, then connects them. Setting ranges and values on the way already emits
// `changed`, but Record is connected only near the end, so none of it counts as a change by the
// user.
FigurePanel::FigurePanel(QWidget* parent) : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    // Does not connect `changed`: for the size box another receiver has to come first, so both
    // combo boxes are connected further down.
    const auto combo = [&](const char* name, const QString& label, const QString& tip) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->setToolTip(tip);
        TakeWheelOnlyWithFocus(box);
        form->addRow(label, box);
        return box;
    };
    const auto number = [&](auto* box, const char* name, const QString& label, const QString& tip) {
        box->setObjectName(name);
        box->setToolTip(tip);
        // A number counts once it is entered, not at each key: typing 120 does not pass through 1
        // and 12, which would be clamped, drawn and recorded.
        box->setKeyboardTracking(false);
        TakeWheelOnlyWithFocus(box);
        form->addRow(label, box);
        connect(box, &std::remove_pointer_t<decltype(box)>::valueChanged, this, &FigurePanel::changed);
        return box;
    };
    const auto text = [&](const char* name, const QString& label, const QString& placeholder, const QString& tip) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setPlaceholderText(placeholder);
        edit->setToolTip(tip);
        edit->setClearButtonEnabled(true);
        form->addRow(label, edit);
        // The text boxes announce a change through this helper and not at each letter; only the
        // names' problem follows every letter.
        ApplyAfterTyping(edit, [this] { emit changed(); });
        return edit;
    };

    sizeBox_ = combo("figure-size", tr("Si&ze:"),
                     tr("The picture's size when exported; on paper, the pane shows it in proportion"));
    for (Size size : kSizes) sizeBox_->addItem(SizeName(size), static_cast<int>(size));
    widthBox_ = number(new QDoubleSpinBox(this), "figure-width", tr("Width:"), tr("The picture's width"));
    heightBox_ = number(new QDoubleSpinBox(this), "figure-height", tr("Height:"),
                        tr("The picture's height; Automatic keeps the figure's proportion"));
    dpiBox_ = number(new QSpinBox(this), "figure-dpi", tr("Resolution:"),
                     tr("Pixels per inch of a PNG picture on paper"));
    dpiBox_->setRange(72, 2400);
    dpiBox_->setSuffix(tr(" dpi"));
    dpiBox_->setValue(static_cast<int>(plot::kDefaultDpi));
    fontBox_ = number(new QDoubleSpinBox(this), "figure-font", tr("Type size:"),
                      tr("The tick labels' size in points on paper; the titles are in proportion"));
    // The minimum doubles as "Automatic": the box shows that text at 3.5, and Choices reads it as
    // 0. A type size of exactly 3.5 points therefore cannot be asked for.
    fontBox_->setRange(3.5, 72);
    fontBox_->setSingleStep(0.5);
    fontBox_->setDecimals(1);
    fontBox_->setSuffix(tr(" pt"));
    fontBox_->setSpecialValueText(tr("Automatic"));
    fontBox_->setValue(3.5);
    const QString own = tr("The figure's own");
    titleEdit_ = text("figure-title", tr("&Title:"), own, tr("The picture's title"));
    xLabelEdit_ = text("figure-x-label", tr("&X axis:"), own, tr("The label of the horizontal axis"));
    yLabelEdit_ = text("figure-y-label", tr("&Y axis:"), own, tr("The label of the vertical axis"));
    namesEdit_ = text("figure-names", tr("&Names:"), tr("low=Easy, high=Hard"),
                      tr("The names the picture shows for conditions, groups or models: NAME=SHOWN, separated by "
                         "commas"));
    namesProblem_ = new QLabel(this);
    namesProblem_->setObjectName("figure-names-problem");
    namesProblem_->setWordWrap(true);
    namesProblem_->hide();
    form->addRow(namesProblem_);
    intervalsBox_ = combo("figure-intervals", tr("&Intervals:"), tr("The intervals drawn about the conditions' means"));
    // Carries no data, since it means that no kind is chosen; Choices knows it by its index, 0, so
    // it has to stay first.
    intervalsBox_->addItem(tr("Within participants where they can be"));
    intervalsBox_->addItem(tr("Within participants"), static_cast<int>(plot::Intervals::Within));
    intervalsBox_->addItem(tr("Between participants"), static_cast<int>(plot::Intervals::Between));

    // The sizes shown first, then the change.
    connect(sizeBox_, &QComboBox::currentIndexChanged, this, &FigurePanel::ShowSizeKind);
    // Connected after the box's own `changed`. If a higher resolution forces a side to shrink, the
    // resolution is thus recorded first and the side follows as a change of its own.
    connect(dpiBox_, &QSpinBox::valueChanged, this, &FigurePanel::LimitToPixels);
    connect(namesEdit_, &QLineEdit::textChanged, this, &FigurePanel::ShowNamesProblem);
    connect(sizeBox_, &QComboBox::currentIndexChanged, this, &FigurePanel::changed);
    connect(intervalsBox_, &QComboBox::currentIndexChanged, this, &FigurePanel::changed);
    // Before any other receiver, which may draw with the choices.
    connect(this, &FigurePanel::changed, this, &FigurePanel::Record);
    // Called by hand, as no signal has come yet; it gives the sides their ranges and values before
    // the first snapshot is taken.
    ShowSizeKind();
    recorded_ = Choices();
}

// Fits the two sides' units, ranges and values to the kind of size. Their signals are blocked, so
// choosing a size gives one `changed`, from the size box, and not one more for each side.
void FigurePanel::ShowSizeKind()
{
    const auto size = static_cast<Size>(sizeBox_->currentData().toInt());
    const QSignalBlocker quietWidth(widthBox_), quietHeight(heightBox_);
    // The pane's shape is not a size the user gives, but its exported picture is in pixels, so it
    // is shown in them.
    const bool pixels = size == Size::Pixels || size == Size::Pane;
    for (QDoubleSpinBox* box : {widthBox_, heightBox_}) {
        box->setDecimals(pixels ? 0 : 1);
        box->setSuffix(pixels ? tr(" px") : tr(" mm"));
    }
    // On paper no side may come to more pixels than a PNG may have.
    const double most = pixels ? plot::kMostPixels : MostMillimetres(dpiBox_->value());
    // The ranges come before the values, because a spin box clamps what it is given: 1600 pixels
    // would be cut down by a maximum in millimetres. A height may be 0 only on paper, where it
    // reads as "Automatic".
    widthBox_->setRange(pixels ? 16 : 10, most);
    heightBox_->setRange(pixels ? 16 : 0, most);
    heightBox_->setSpecialValueText(pixels ? QString() : tr("Automatic"));
    // Each kind starts from its own measures, and sides typed before are not carried over: 120 mm
    // turned into pixels becomes 1600 by 1000.
    switch (size) {
    case Size::Pane:
    case Size::Pixels:
        widthBox_->setValue(1600);
        heightBox_->setValue(1000);
        break;
    case Size::OneColumn:
        widthBox_->setValue(plot::kOneColumnMm);
        heightBox_->setValue(0);
        break;
    case Size::TwoColumns:
    case Size::Millimetres:
        widthBox_->setValue(plot::kTwoColumnsMm);
        heightBox_->setValue(0);
        break;
    }
    // The same two kinds for which Choices reads the sides; for the others the boxes only show the
    // measures.
    const bool given = size == Size::Millimetres || size == Size::Pixels;
    widthBox_->setEnabled(given);
    heightBox_->setEnabled(given);
    dpiBox_->setEnabled(OnPaper(size));
}

// Only greys the box out. The choice stays, and Choices still returns it.
void FigurePanel::OfferIntervals(bool offered) { intervalsBox_->setEnabled(offered); }

// Reads everything from the boxes, so that Record can compare two snapshots and see just what the
// user chose.
FigureChoices FigurePanel::Choices() const
{
    FigureChoices choices;
    choices.size = static_cast<Size>(sizeBox_->currentData().toInt());
    // For the other sizes both sides stay 0, so the measures shown in the disabled boxes never
    // count as a choice.
    if (choices.size == Size::Millimetres || choices.size == Size::Pixels) {
        choices.width = widthBox_->value();
        choices.height = heightBox_->value();
    }
    choices.dpi = dpiBox_->value();
    // Both numbers come from the same box, rounded alike, so the exact comparison holds.
    choices.fontSize = fontBox_->value() == fontBox_->minimum() ? 0 : fontBox_->value();
    choices.title = titleEdit_->text().toStdString();
    choices.xLabel = xLabelEdit_->text().toStdString();
    choices.yLabel = yLabelEdit_->text().toStdString();
    choices.names = namesEdit_->text().toStdString();
    if (intervalsBox_->currentIndex() > 0)
        choices.intervals = static_cast<plot::Intervals>(intervalsBox_->currentData().toInt());
    return choices;
}

// Puts the choices into the boxes in an order that matters: size, resolution, then the sides,
// whose ranges depend on both. What the boxes make of them may differ, as values are clamped to
// the ranges.
void FigurePanel::SetChoices(const FigureChoices& choices)
{
    const FigureChoices before = Choices();
    {
        // Holds back the panel's own `changed` until the block ends, so the one emitted at the end
        // gets out.
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietSize(sizeBox_);
        // A size that is not in the box gives -1 here and becomes the first entry.
        sizeBox_->setCurrentIndex(std::max(0, sizeBox_->findData(static_cast<int>(choices.size))));
        // The blocked size box does not call this itself. It resets the sides, so it has to come
        // before their values are set.
        ShowSizeKind();
        const QSignalBlocker quietDpi(dpiBox_);
        dpiBox_->setValue(choices.dpi);
        // The limit just set came from the old resolution. Going from 2400 to 300 dpi raises it,
        // and without this step a long side would be cut to the old limit.
        LimitToPixels();
        const std::pair<QDoubleSpinBox*, double> numbers[] = {
            {widthBox_, choices.width}, {heightBox_, choices.height}, {fontBox_, choices.fontSize}};
        for (const auto& [box, value] : numbers) {
            const QSignalBlocker quietBox(box);
            // A disabled side shows a measure that ShowSizeKind has just set, while the choices
            // hold 0 for it; setting that would spoil what is shown.
            if (box != fontBox_ && !box->isEnabled()) continue;
            box->setValue(box == fontBox_ && value == 0 ? box->minimum() : value);
        }
        const std::pair<QLineEdit*, const std::string*> texts[] = {{titleEdit_, &choices.title},
                                                                   {xLabelEdit_, &choices.xLabel},
                                                                   {yLabelEdit_, &choices.yLabel},
                                                                   {namesEdit_, &choices.names}};
        for (const auto& [edit, value] : texts) {
            const QSignalBlocker quietEdit(edit);
            edit->setText(QString::fromStdString(*value));
            edit->setModified(false);
        }
        const QSignalBlocker quietIntervals(intervalsBox_);
        // No choice, or a kind the box does not list, selects the first entry.
        intervalsBox_->setCurrentIndex(
            choices.intervals ? std::max(0, intervalsBox_->findData(static_cast<int>(*choices.intervals))) : 0);
    }
    // The names box was blocked while its text was set, so its message is brought up to date here.
    ShowNamesProblem();
    // Taken before `changed` goes out, so that Record sees no difference and an undo is not itself
    // put on the history. Both snapshots are read from the boxes, so choices that clamp to what
    // was already there emit nothing.
    recorded_ = Choices();
    if (recorded_ != before) emit changed();
}

void FigurePanel::SetHistory(QUndoStack* history) { history_ = history; }

// Reads the text afresh at each call and drops the fault, which ShowNamesProblem reports.
plot::ShownNames FigurePanel::Names() const
{
    plot::ShownNames names;
    plot::ReadShownNames(namesEdit_->text().toStdString(), names);
    return names;
}

void FigurePanel::ShowNamesProblem()
{
    plot::ShownNames names;
    const std::optional<plot::NamesFault> fault = plot::ReadShownNames(namesEdit_->text().toStdString(), names);
    namesProblem_->setText(fault ? NamesProblem(*fault) : QString());
    namesProblem_->setVisible(fault.has_value());
}

// Lowers or raises the most a side may have on paper; a value above the new maximum is cut to it
// by the box.
void FigurePanel::LimitToPixels()
{
    const auto size = static_cast<Size>(sizeBox_->currentData().toInt());
    // In pixels the limit does not depend on the resolution.
    if (!OnPaper(size)) return;
    // An inch is 254 tenths of a millimetre, so at 254 dpi a pixel is one tenth: the limit there
    // is a tenth of kMostPixels in millimetres, or 1000 if that is less.
    const double most = MostMillimetres(dpiBox_->value());
    widthBox_->setMaximum(most);
    heightBox_->setMaximum(most);
}

// Takes the new snapshot even without a history, so one set later starts from the current choices
// and not from old ones.
void FigurePanel::Record()
{
    FigureChoices before = std::exchange(recorded_, Choices());
    if (!history_ || before == recorded_) return;
    int merging = kNoMerging;
    const QString name = ChangeName(before, recorded_, merging);
    // The stack owns the command and calls its redo on pushing, which the command passes over the
    // first time. Steps of one spin box share an id, so a run of them merges into one entry.
    history_->push(new ChoiceChange<FigurePanel, FigureChoices>(this, std::move(before), recorded_, name, merging));
}

// Names the change after the first control in the list that differs. The size stands before the
// sides because it changes them too: from the pane to pixels the width goes from 0 to 1600, yet
// the change is named after the size.
QString FigurePanel::ChangeName(const FigureChoices& before, const FigureChoices& after, int& merging) const
{
    const struct {
        bool changed;
        const QWidget* control;
        int merging;
    } controls[] = {
        {before.size != after.size, sizeBox_, kNoMerging},
        {before.width != after.width, widthBox_, kWidthSteps},
        {before.height != after.height, heightBox_, kHeightSteps},
        {before.dpi != after.dpi, dpiBox_, kDpiSteps},
        {before.fontSize != after.fontSize, fontBox_, kFontSteps},
        {before.title != after.title, titleEdit_, kNoMerging},
        {before.xLabel != after.xLabel, xLabelEdit_, kNoMerging},
        {before.yLabel != after.yLabel, yLabelEdit_, kNoMerging},
        {before.names != after.names, namesEdit_, kNoMerging},
        {before.intervals != after.intervals, intervalsBox_, kNoMerging},
    };
    // The constructor gave the panel this layout, so the cast holds.
    const auto* form = static_cast<const QFormLayout*>(layout());
    for (const auto& c : controls) {
        if (!c.changed) continue;
        merging = c.merging;
        // The cast is there because labelForField takes a non-const widget; nothing is changed
        // through it.
        const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(c.control)));
        return label ? ControlName(label->text()) : QString();
    }
    return {};
}

}  // namespace sdt::study_window
