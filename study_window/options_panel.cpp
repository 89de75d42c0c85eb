/*
 * Holds the choices of how a table is read and analysed, and turns them into the options those two
 * steps take. A changed control emits readingChanged or analysisChanged; Record, connected first,
 * compares the panel with recorded_ and puts the difference on the undo stack. ReadingChoices and
 * AnalysisChoices translate the controls for the work, while Choices and SetChoices copy the whole
 * panel out and back. Once a table is read, ShowColumns refills the boxes from its header.
 * SetChoices and ShowColumns block the controls' signals and renew recorded_ themselves, so that
 * what they set is not recorded as a new change.
 */
#include "study_window/options_panel.h"
#include "study_window/problem_words.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "runs/trial_values.h"
#include "study_window/choice_change.h"
#include "study_window/table_model.h"
#include "study_window/typing_pause.h"
#include "study_window/wheel_filter.h"
#include "table/text.h"

namespace sdt::study_window {

namespace {

using group::GroupIndex;
using runs::Role;

// The order in which both the list of indices and the plotted box offer them. Each item carries
// its enum value, so this order need not follow the enum's; it does decide the order of the
// indices AnalysisChoices returns.
constexpr GroupIndex kIndices[] = {GroupIndex::DPrime, GroupIndex::C,      GroupIndex::LnBeta,
                                   GroupIndex::Lambda, GroupIndex::APrime, GroupIndex::BDoublePrime,
                                   GroupIndex::H,      GroupIndex::F};

QString IndexName(GroupIndex index)
{
    switch (index) {
    case GroupIndex::DPrime: return OptionsPanel::tr("d\u2032 (sensitivity)");
    case GroupIndex::C: return OptionsPanel::tr("c (criterion)");
    case GroupIndex::LnBeta: return OptionsPanel::tr("ln \u03b2 (bias)");
    case GroupIndex::Lambda: return OptionsPanel::tr("Lambda (criterion)");
    case GroupIndex::APrime: return OptionsPanel::tr("A\u2032 (nonparametric sensitivity)");
    case GroupIndex::BDoublePrime: return OptionsPanel::tr("B\u2033 (nonparametric bias)");
    case GroupIndex::H: return OptionsPanel::tr("Hit rate");
    case GroupIndex::F: return OptionsPanel::tr("False-alarm rate");
    }
    return {};
}

QString IndexTip(GroupIndex index, study::Correction correction)
{
    return ColumnFormula(QString::fromUtf8(group::IndexCode(index)), correction);
}

// Marks the Group box's None where a column named "group" was found.
constexpr int kNoGroupRole = Qt::UserRole + 1;

// The column a role's box names, or empty where the role is left to the header.
std::string ChosenColumn(const QComboBox* box) { return box->currentData().toString().toStdString(); }

// The text as it stands, untrimmed and unchecked, so that undo brings back exactly what was typed.
// Splitting and checking are left to ReadingChoices.
std::string Typed(const QLineEdit* edit) { return edit->text().toStdString(); }

// A run of steps of the level is one change.
constexpr int kLevelSteps = 1;

// Takes a by value to overwrite its level with that of b: if the two are then equal, nothing but
// the level differed. From 950 to 955 tenths with all else alike gives true; with another
// correction as well, false. Two equal choices also give true, which Record rules out beforehand.
bool LevelOnly(PanelChoices a, const PanelChoices& b)
{
    a.levelTenths = b.levelTenths;
    return a == b;
}

std::vector<std::string> Words(const QLineEdit* edit)
{
    // Blank text gives an empty list, which ReadingChoices takes as nothing typed, rather than as
    // a list to be checked for faults.
    if (edit->text().trimmed().isEmpty()) return {};
    return runs::WordList(edit->text().toStdString());
}

// Levels are named as the table writes them: their case kept.
std::vector<std::string> Levels(const QLineEdit* edit)
{
    if (edit->text().trimmed().isEmpty()) return {};
    return table::CommaList(edit->text().toStdString());
}

}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    AddColumnsBox(layout);
    AddValuesBox(layout);
    AddAnalysisBox(layout);
    layout->addStretch();
    // Before any other receiver, which may read the table with the choices.
    connect(this, &OptionsPanel::readingChanged, this, &OptionsPanel::Record);
    connect(this, &OptionsPanel::analysisChanged, this, &OptionsPanel::Record);
    // Filling the boxes has already emitted change signals, but Record was not connected then. The
    // baseline is taken last, from the finished panel, so the first change the user makes is
    // compared with the defaults shown.
    recorded_ = Choices();
}

// The changed argument is one of the panel's own signals, and the box's index change is wired
// straight to it. It decides what a choice costs: readingChanged for what goes into reading the
// table, analysisChanged for what only the analysis takes. The box comes back empty and already
// connected, so a caller that adds items makes it emit.
QComboBox* OptionsPanel::AddCombo(QFormLayout* form, const QString& name, const QString& label, const QString& tip,
                                  void (OptionsPanel::*changed)())
{
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    // Long column names must not widen the panel beyond the window.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    box->setToolTip(tip);
    TakeWheelOnlyWithFocus(box);
    form->addRow(label, box);
    connect(box, &QComboBox::currentIndexChanged, this, changed);
    return box;
}

void OptionsPanel::AddColumnsBox(QVBoxLayout* layout)
{
    auto* group = new QGroupBox(tr("Colu&mns"), this);
    auto* form = new QFormLayout(group);
    layoutBox_ = AddCombo(form, "layout", tr("Layout:"),
                          tr("One row per trial, or one row of counts per participant and condition"),
                          &OptionsPanel::readingChanged);
    // Carries no data: index 0 is what means left to the header. Choices and ReadingChoices
    // therefore test the index before they cast the data to a Layout.
    layoutBox_->addItem(tr("Found from the header"));
    layoutBox_->addItem(tr("Trials"), static_cast<int>(runs::Layout::Trials));
    layoutBox_->addItem(tr("Counts"), static_cast<int>(runs::Layout::Counts));
    // The role boxes stay empty until ShowColumns knows a header. An empty box has no current
    // data, so until then each role reads as an empty column name, the same as one left to the
    // header.
    for (std::size_t i = 0; i < runs::kRoleCount; ++i) {
        const Role role = static_cast<Role>(i);
        const std::string_view code = runs::RoleCode(role);
        roleBoxes_[i] = AddCombo(form, "role-" + QString::fromUtf8(code.data(), qsizetype(code.size())),
                                 RoleLabel(role) + ':', tr("The column that holds this role"),
                                 &OptionsPanel::readingChanged);
    }
    roleBoxes_[static_cast<std::size_t>(Role::Rating)]->setToolTip(
        tr("A confidence rating on one scale, from the surest noise to the surest signal: the Ratings tab analyses "
           "it"));
    roleBoxes_[static_cast<std::size_t>(Role::Confidence)]->setToolTip(
        tr("A confidence beside the yes/no response, the surest the highest: the Ratings tab analyses the two as "
           "one scale"));
    delimiterBox_ = AddCombo(form, "delimiter", tr("Separator:"), tr("What separates the fields of a row"),
                             &OptionsPanel::readingChanged);
    // Here 0 is the data for a separator still to be found, and the other items carry the
    // character itself. Both readers cast the number back to char, so the found item becomes a
    // null character in the options.
    delimiterBox_->addItem(tr("Found from the header"), 0);
    delimiterBox_->addItem(tr("Comma"), int(','));
    delimiterBox_->addItem(tr("Semicolon"), int(';'));
    delimiterBox_->addItem(tr("Tab"), int('\t'));
    decimalBox_ = AddCombo(form, "decimal", tr("Decimal mark:"), tr("The decimal separator of the table's numbers"),
                           &OptionsPanel::readingChanged);
    decimalBox_->addItem(tr("Found from the separator"), 0);
    decimalBox_->addItem(tr("Point"), int('.'));
    decimalBox_->addItem(tr("Comma"), int(','));
    layout->addWidget(group);
}

void OptionsPanel::AddValuesBox(QVBoxLayout* layout)
{
    auto* group = new QGroupBox(tr("Values and &rows"), this);
    auto* form = new QFormLayout(group);
    // The text boxes made here all go into the reading of the table, so each reports through
    // readingChanged. The emit is handed to ApplyAfterTyping instead of being connected to the
    // text's own change signal, because each reading is work that a half-typed word should not set
    // off.
    const auto edit = [&](const QString& name, const QString& label, const QString& placeholder, const QString& tip) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        line->setPlaceholderText(placeholder);
        line->setToolTip(tip);
        line->setClearButtonEnabled(true);
        form->addRow(label, line);
        ApplyAfterTyping(line, [this] { emit readingChanged(); });
        return line;
    };
    const QString pairTip = tr("Values separated by commas; the pair replaces the usual words");
    signalEdit_ = edit("signal", tr("Signal values:"), tr("1, yes, signal, target, old, ..."), pairTip);
    noiseEdit_ = edit("noise", tr("Noise values:"), tr("0, no, noise, lure, new, ..."), pairTip);
    yesEdit_ = edit("yes", tr("Yes values:"), tr("1, yes, y, old, ..."), pairTip);
    noEdit_ = edit("no", tr("No values:"), tr("0, no, n, new, ..."), pairTip);
    ratingOrderEdit_ = edit("rating-order", tr("Rating order:"), tr("sure new, maybe new, maybe old, sure old"),
                            tr("The ratings' values from the surest noise to the surest signal, separated by commas; "
                               "without them numbers are ordered from the lowest up"));
    conditionOrderEdit_ = edit(
        "condition-order", tr("Condition order:"), tr("easy, medium, hard"),
        tr("The conditions from the first shown to the last in every table and picture, separated by commas; "
           "the table is not read while one is left out or one it lacks is named. Empty: the order in which "
           "they first appear"));
    groupOrderEdit_ = edit(
        "group-order", tr("Group order:"), tr("control, patients"),
        tr("The groups from the first shown to the last in every table and picture, separated by commas; the "
           "table is not read while one is left out or one it lacks is named. Empty: the order in which they "
           "first appear"));
    // One of the analysis-like choices that still belongs to the reading: what an unanswered trial
    // counts as is settled while the rows are turned into cells, so a change has to read the table
    // again.
    missingBox_ = AddCombo(form, "missing", tr("No response:"), tr("What a trial without a response counts as"),
                           &OptionsPanel::readingChanged);
    missingBox_->addItem(tr("Set the row aside"), static_cast<int>(runs::MissingResponse::Refuse));
    missingBox_->addItem(tr("Skip the trial"), static_cast<int>(runs::MissingResponse::Skip));
    missingBox_->addItem(tr("Count it as no"), static_cast<int>(runs::MissingResponse::No));
    whereEdit_ = edit("where", tr("Keep rows where:"), tr("block=2; session!=practice"),
                      tr("COLUMN=VALUE keeps the rows holding the value, COLUMN!=VALUE the others, COLUMN<NUMBER "
                         "(or <=, >, >=) those whose number compares so; separate several by semicolons"));
    layout->addWidget(group);
}

void OptionsPanel::AddAnalysisBox(QVBoxLayout* layout)
{
    auto* group = new QGroupBox(tr("&Analysis"), this);
    auto* form = new QFormLayout(group);
    correctionBox_ = AddCombo(form, "correction", tr("Correction:"), tr("How rates of 0 and 1 are kept finite"),
                              &OptionsPanel::analysisChanged);
    correctionBox_->addItem(tr("None"), static_cast<int>(study::Correction::None));
    correctionBox_->addItem(tr("Log-linear: (count + 0.5) / (trials + 1)"),
                            static_cast<int>(study::Correction::LogLinear));
    correctionBox_->addItem(tr("Half a trial at 0 and 1"), static_cast<int>(study::Correction::Half));
    levelBox_ = new QDoubleSpinBox(this);
    levelBox_->setObjectName("level");
    levelBox_->setRange(50.0, 99.9);
    // One decimal keeps the level in whole tenths of a percent, the unit of
    // PanelChoices::levelTenths: 99.9 is held as 999. With more decimals, levels that look
    // different would compare as equal and be rounded in the analysis.
    levelBox_->setDecimals(1);
    levelBox_->setSingleStep(0.5);
    levelBox_->setValue(95.0);
    levelBox_->setSuffix(tr(" %"));
    levelBox_->setToolTip(tr("Confidence level of the intervals"));
    TakeWheelOnlyWithFocus(levelBox_);
    form->addRow(tr("Confidence level:"), levelBox_);
    connect(levelBox_, &QDoubleSpinBox::valueChanged, this, &OptionsPanel::analysisChanged);
    indexList_ = new QListWidget(this);
    indexList_->setObjectName("indices");
    indexList_->setToolTip(tr("The indices the summary and the tests take"));
    // The ticks start from a default AnalysisOptions, so the panel and the options agree on the
    // defaults without a second list to keep in step.
    const std::vector<GroupIndex> defaults = AnalysisOptions{}.indices;
    for (GroupIndex index : kIndices) {
        auto* item = new QListWidgetItem(IndexName(index), indexList_);
        item->setData(Qt::UserRole, static_cast<int>(index));
        const bool taken = std::find(defaults.begin(), defaults.end(), index) != defaults.end();
        item->setCheckState(taken ? Qt::Checked : Qt::Unchecked);
    }
    // Nine times the height of the first row, enough for the eight indices with a row to spare.
    indexList_->setMaximumHeight(indexList_->sizeHintForRow(0) * 9);
    form->addRow(tr("Indices:"), indexList_);
    // Connected after the items are made and ticked, since each tick set above would otherwise
    // count as a change of the analysis.
    connect(indexList_, &QListWidget::itemChanged, this, &OptionsPanel::analysisChanged);
    plottedBox_ = AddCombo(form, "plotted", tr("Plotted index:"), tr("The index the conditions plot shows"),
                           &OptionsPanel::analysisChanged);
    for (GroupIndex index : kIndices) plottedBox_->addItem(IndexName(index), static_cast<int>(index));
    // Needs both the list and the plotted box filled, as it walks the items of each. The
    // connection below then rewrites the tips whenever the correction changes.
    ShowIndexTips();
    connect(correctionBox_, &QComboBox::currentIndexChanged, this, &OptionsPanel::ShowIndexTips);
    layout->addWidget(group);
}

// The rates h and f are those of the correction chosen.
void OptionsPanel::ShowIndexTips()
{
    const auto correction = static_cast<study::Correction>(correctionBox_->currentData().toInt());
    // A tip is no change of the indices taken.
    const QSignalBlocker quiet(indexList_);
    for (int i = 0; i < indexList_->count(); ++i) {
        QListWidgetItem* item = indexList_->item(i);
        item->setToolTip(IndexTip(static_cast<GroupIndex>(item->data(Qt::UserRole).toInt()), correction));
    }
    // No blocker is needed here: the box is connected through its index change, and a new tip
    // leaves the index as it is. The tip goes under its own role, so the enum value read from the
    // same item stays intact.
    for (int i = 0; i < plottedBox_->count(); ++i) {
        plottedBox_->setItemData(i, IndexTip(static_cast<GroupIndex>(plottedBox_->itemData(i).toInt()), correction),
                                 Qt::ToolTipRole);
    }
}

// Reads the whole panel into one value that can be compared, stored and given back to SetChoices.
// It changes nothing, so Record and SetChoices can call it both before and after a change.
PanelChoices OptionsPanel::Choices() const
{
    PanelChoices choices;
    for (std::size_t i = 0; i < runs::kRoleCount; ++i) {
        // The column is empty both for a role left to the header and for None set against a found
        // column. Only the mark read next tells the two apart.
        choices.roles[i].column = ChosenColumn(roleBoxes_[i]);
        choices.roles[i].none = roleBoxes_[i]->currentData(kNoGroupRole).toBool();
    }
    if (layoutBox_->currentIndex() > 0) choices.layout = static_cast<runs::Layout>(layoutBox_->currentData().toInt());
    choices.delimiter = static_cast<char>(delimiterBox_->currentData().toInt());
    choices.decimal = static_cast<char>(decimalBox_->currentData().toInt());
    choices.signal = Typed(signalEdit_);
    choices.noise = Typed(noiseEdit_);
    choices.yes = Typed(yesEdit_);
    choices.no = Typed(noEdit_);
    choices.ratingOrder = Typed(ratingOrderEdit_);
    choices.conditionOrder = Typed(conditionOrderEdit_);
    choices.groupOrder = Typed(groupOrderEdit_);
    choices.where = Typed(whereEdit_);
    choices.missing = static_cast<runs::MissingResponse>(missingBox_->currentData().toInt());
    const AnalysisOptions analysis = AnalysisChoices();
    choices.correction = analysis.settings.correction;
    // Rounded, not cut off: a level such as 99.9 has no exact double, and its product with 10
    // could fall just below 999. As an integer it can then be compared exactly between two states.
    choices.levelTenths = qRound(levelBox_->value() * 10.0);
    choices.indices = analysis.indices;
    choices.plotted = analysis.plotted;
    return choices;
}

// Sets every control without a signal and then emits at most one for the whole, so a restored
// state starts one piece of work and not one for each control. Columns the table lacks are added
// to absent if it is given; their roles fall back to the first item.
void OptionsPanel::SetChoices(const PanelChoices& choices, QStringList* absent)
{
    const PanelChoices before = Choices();
    const auto choose = [](QComboBox* box, const QVariant& data, int role = Qt::UserRole) {
        const QSignalBlocker quiet(box);
        // findData gives -1 for a value the box does not offer, and max turns that into 0, the
        // first item. A role saved with the column \"resp\" thus goes back to what the header
        // gives when the table has no such column.
        box->setCurrentIndex(std::max(0, box->findData(data, role)));
    };
    for (std::size_t i = 0; i < runs::kRoleCount; ++i) {
        const PanelChoices::RoleChoice& role = choices.roles[i];
        QComboBox* box = roleBoxes_[i];
        // None can be restored only where ShowColumns has put a marked None in this box. Elsewhere
        // the role goes by its column name, and an empty name lands on the first item.
        if (role.none && box->findData(true, kNoGroupRole) >= 0) {
            choose(box, true, kNoGroupRole);
        } else {
            const QString column = QString::fromStdString(role.column);
            if (absent && !column.isEmpty() && box->findData(column) < 0) *absent << column;
            choose(box, column);
        }
    }
    // Without a layout an empty QVariant is looked up, and whether or not it matches, the box ends
    // on the first item, the one left to the header.
    choose(layoutBox_, choices.layout ? QVariant(static_cast<int>(*choices.layout)) : QVariant());
    choose(delimiterBox_, int(choices.delimiter));
    choose(decimalBox_, int(choices.decimal));
    const std::pair<QLineEdit*, const std::string*> texts[] = {{signalEdit_, &choices.signal},
                                                               {noiseEdit_, &choices.noise},
                                                               {yesEdit_, &choices.yes},
                                                               {noEdit_, &choices.no},
                                                               {ratingOrderEdit_, &choices.ratingOrder},
                                                               {conditionOrderEdit_, &choices.conditionOrder},
                                                               {groupOrderEdit_, &choices.groupOrder},
                                                               {whereEdit_, &choices.where}};
    for (const auto& [edit, text] : texts) {
        const QSignalBlocker quiet(edit);
        edit->setText(QString::fromStdString(*text));
        edit->setModified(false);
    }
    choose(missingBox_, static_cast<int>(choices.missing));
    choose(correctionBox_, static_cast<int>(choices.correction));
    {
        const QSignalBlocker quiet(levelBox_);
        // Back from tenths to the percent shown: 955 becomes 95.5.
        levelBox_->setValue(choices.levelTenths / 10.0);
    }
    {
        const QSignalBlocker quiet(indexList_);
        for (int i = 0; i < indexList_->count(); ++i) {
            QListWidgetItem* item = indexList_->item(i);
            const auto index = static_cast<GroupIndex>(item->data(Qt::UserRole).toInt());
            const bool taken = std::find(choices.indices.begin(), choices.indices.end(), index) !=
                               choices.indices.end();
            item->setCheckState(taken ? Qt::Checked : Qt::Unchecked);
        }
    }
    choose(plottedBox_, static_cast<int>(choices.plotted));
    // Called by hand, because the correction box was blocked while it was set and its own
    // connection to this did not run.
    ShowIndexTips();
    // Renewed before the signal below: Record then finds nothing changed and pushes no new step
    // while an undo or an opened analysis is being applied. It is read back from the controls
    // rather than copied from the argument, since values the boxes lack have fallen back to other
    // items.
    recorded_ = Choices();
    // A difference in the reading comes first and stands for both, so a state that changes a
    // column and the correction emits readingChanged alone. If nothing differs, no signal goes
    // out.
    if (ReadingDiffers(before, recorded_)) {
        emit readingChanged();
    } else if (before != recorded_) {
        emit analysisChanged();
    }
}

void OptionsPanel::SetHistory(QUndoStack* history) { history_ = history; }

// Turns a change of the controls into one undo step, by comparing the state last recorded with the
// one now shown. recorded_ moves on even where no step is pushed, so that a later step does not
// take in an earlier change.
void OptionsPanel::Record()
{
    PanelChoices before = std::exchange(recorded_, Choices());
    // Without a history there is nowhere to put a step. Equal states come from SetChoices, which
    // has recorded its own result already, or from a signal that left every choice as it was.
    if (!history_ || before == recorded_) return;
    const QString name = ChangeName(before, recorded_);
    // Going from 95.0 to 95.5 to 96.0 gives steps that carry the same number, kLevelSteps, and can
    // be joined into one. Other changes carry -1, which for a QUndoCommand means that it does not
    // merge.
    const int merging = LevelOnly(before, recorded_) ? kLevelSteps : -1;
    // QUndoStack runs a command's redo as soon as it is pushed. By then recorded_ already holds
    // the new state, and giving SetChoices what the panel shows emits nothing.
    history_->push(new ChoiceChange<OptionsPanel, PanelChoices>(this, std::move(before), recorded_, name, merging));
}

// Names an undo step after the first control that differs, the roles before the rest. The name is
// taken from the label beside the control, so it follows the translation and needs no list of its
// own. The result is empty where no label is found.
QString OptionsPanel::ChangeName(const PanelChoices& before, const PanelChoices& after) const
{
    for (std::size_t i = 0; i < runs::kRoleCount; ++i) {
        if (before.roles[i] != after.roles[i]) return RoleLabel(static_cast<Role>(i));
    }
    const std::pair<bool, const QWidget*> controls[] = {
        {before.layout != after.layout, layoutBox_},
        {before.delimiter != after.delimiter, delimiterBox_},
        {before.decimal != after.decimal, decimalBox_},
        {before.signal != after.signal, signalEdit_},
        {before.noise != after.noise, noiseEdit_},
        {before.yes != after.yes, yesEdit_},
        {before.no != after.no, noEdit_},
        {before.ratingOrder != after.ratingOrder, ratingOrderEdit_},
        {before.conditionOrder != after.conditionOrder, conditionOrderEdit_},
        {before.groupOrder != after.groupOrder, groupOrderEdit_},
        {before.missing != after.missing, missingBox_},
        {before.where != after.where, whereEdit_},
        {before.correction != after.correction, correctionBox_},
        {before.levelTenths != after.levelTenths, levelBox_},
        {before.indices != after.indices, indexList_},
        {before.plotted != after.plotted, plottedBox_},
    };
    for (const auto& [changed, control] : controls) {
        if (!changed) continue;
        // Adding a row to the form moved the control into its group box, so the parent's layout is
        // the form that knows its label. The const_cast is there because labelForField takes a
        // plain pointer; the control is not changed.
        const auto* form = qobject_cast<const QFormLayout*>(control->parentWidget()->layout());
        const auto* label = form ? qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(control)))
                                 : nullptr;
        if (label) return ControlName(label->text());
    }
    return {};
}

// Fits the panel to a table just read. For a new table the choices tied to the former one are
// dropped; for the same table read again they are kept, looked up by name. Either way the first
// item of a role box tells what was found in the header.
void OptionsPanel::ShowColumns(const Loaded& loaded, bool newTable)
{
    // Refilling is not a choice. Without these blockers each box cleared or reset here could emit
    // readingChanged and start another reading of the table that was just read.
    const QSignalBlocker quietLayout(layoutBox_), quietWhere(whereEdit_), quietConditions(conditionOrderEdit_),
        quietGroups(groupOrderEdit_), quietDelimiter(delimiterBox_), quietDecimal(decimalBox_);
    for (std::size_t i = 0; i < runs::kRoleCount; ++i) {
        QComboBox* box = roleBoxes_[i];
        const QSignalBlocker quiet(box);
        const QString chosen = newTable ? QString() : box->currentData().toString();
        const bool chosenNone = !newTable && box->currentData(kNoGroupRole).toBool();
        const std::optional<std::size_t>& found = loaded.roles[static_cast<Role>(i)];
        // A role is given as a position in the header, and the check against its size keeps a
        // position beyond it from being used; such a role shows as not found.
        const QString foundName = found && *found < loaded.header.size() ? QString::fromStdString(loaded.header[*found])
                                                                         : QString();
        // Read with None, the table shows no group: the column found before stays on offer.
        const QString foundBefore = chosenNone ? box->itemText(0) : QString();
        // Clearing loses the current item and its data, so the chosen column, the None mark and
        // the text found before are all taken above this line.
        box->clear();
        // A study may have no group and no item: for them nothing found is None.
        const Role role = static_cast<Role>(i);
        const bool optional = role == Role::Group || role == Role::Item || role == Role::Rating ||
                              role == Role::Confidence;
        if (!optional) {
            box->addItem(foundName.isEmpty() ? tr("Not found") : tr("Found: %1").arg(foundName), QString());
        } else if (foundName.isEmpty() && foundBefore.isEmpty()) {
            // Here None is the plain first item, without the mark: no column was found, so there
            // is nothing to set aside.
            box->addItem(tr("None"), QString());
        } else {
            // A column named "group" is taken as the group; None sets it aside.
            box->addItem(foundName.isEmpty() ? foundBefore : tr("Found: %1").arg(foundName), QString());
            box->addItem(tr("None"), QString());
            // The mark goes on item 1, just below the found column. Its column data is as empty as
            // that of item 0, so without the mark the two could not be told apart by data.
            box->setItemData(1, true, kNoGroupRole);
        }
        for (const std::string& column : loaded.header) {
            const QString name = QString::fromStdString(column);
            box->addItem(name, name);
        }
        const int none = box->findData(true, kNoGroupRole);
        // A None still on offer wins, then the column chosen before, then the first item. With one
        // item ahead of the columns, a chosen third column sits at index 3; if the header no
        // longer has it, -1 becomes 0 and the role goes back to what was found.
        box->setCurrentIndex(std::max(0, chosenNone && none >= 0 ? none : box->findData(chosen)));
    }
    // These are the choices ReadingChoices passes over for a new table, so the panel now shows
    // what that reading used. The words for signal, noise, yes and no, the rating order and the
    // handling of missing responses were used, and they stay.
    if (newTable) {
        layoutBox_->setCurrentIndex(0);
        delimiterBox_->setCurrentIndex(0);
        decimalBox_->setCurrentIndex(0);
        // Another table's rows and levels are its own.
        for (QLineEdit* edit : {whereEdit_, conditionOrderEdit_, groupOrderEdit_}) {
            edit->clear();
            edit->setModified(false);  // not a text typed
        }
    }
    if (loaded.layout) {
        const bool trials = *loaded.layout == runs::Layout::Trials;
        // Only the text of the first item changes. Its data stays empty, so the layout is still
        // left to the header, with the answer now shown in its place.
        layoutBox_->setItemText(0, trials ? tr("Found: trials") : tr("Found: counts"));
    } else {
        layoutBox_->setItemText(0, tr("Found from the header"));
    }
    // Taken after the refill, so the next change is compared with what the boxes now hold. The
    // history of a former table is cleared, as its steps name columns and levels the new one may
    // lack.
    recorded_ = Choices();
    if (newTable && history_) history_->clear();
}

// Translates the panel into what the reader of a table takes. An entry that cannot be used is left
// out and described in problems, and the usual behaviour takes its place, so the table can still
// be read while a text is half typed. Problems are only added; the caller's list is not cleared.
ReadOptions OptionsPanel::ReadingChoices(QStringList& problems, bool newTable) const
{
    ReadOptions options;
    runs::CellsInput& input = options.input;
    input.groupByName = true;
    // When a new table is read, the panel still shows the choices made for the last one, because
    // ShowColumns comes after the reading. Its columns, layout and separators are therefore passed
    // over and left to be found.
    if (!newTable) {
        if (layoutBox_->currentIndex() > 0) input.layout = static_cast<runs::Layout>(layoutBox_->currentData().toInt());
        for (std::size_t i = 0; i < runs::kRoleCount; ++i) input.columns[i] = ChosenColumn(roleBoxes_[i]);
        // An empty column name alone would let a column called \"group\" be taken as the group;
        // turning groupByName off is what makes None hold.
        input.groupByName = !roleBoxes_[static_cast<std::size_t>(Role::Group)]->currentData(kNoGroupRole).toBool();
        options.dialect.delimiter = static_cast<char>(delimiterBox_->currentData().toInt());
        options.dialect.decimal = static_cast<char>(decimalBox_->currentData().toInt());
    }
    // Makes one vocabulary of two boxes, since the two lists replace the usual words together.
    // Both empty is no fault and gives nullopt, the usual words. With \"old\" typed for yes and
    // nothing for no, the message names the empty box first and the filled one second, and the
    // result is nullopt again.
    const auto pair = [&](const QLineEdit* yes, const QLineEdit* no, const QString& yesName,
                          const QString& noName) -> std::optional<runs::Vocabulary> {
        std::vector<std::string> yesWords = Words(yes), noWords = Words(no);
        if (yesWords.empty() && noWords.empty()) return std::nullopt;
        if (yesWords.empty() || noWords.empty()) {
            problems << tr("%1 are needed beside %2: together they replace the usual values; until then the usual "
                           "values are read")
                            .arg(yesWords.empty() ? yesName : noName, yesWords.empty() ? noName : yesName);
            return std::nullopt;
        }
        runs::Vocabulary words{std::move(yesWords), std::move(noWords)};
        if (const std::optional<runs::VocabularyFault> fault = runs::FindVocabularyFault(words)) {
            switch (fault->kind) {
            case runs::VocabularyFault::Kind::EmptyValue:
                problems << tr("%1 have an empty value: a comma too many? Until it is gone the usual values are read")
                                .arg(fault->inYes ? yesName : noName);
                break;
            case runs::VocabularyFault::Kind::InBoth:
                problems << tr("\"%1\" is in both %2 and %3; until it is in one the usual values are read")
                                .arg(QString::fromStdString(fault->value), yesName, noName);
                break;
            }
            return std::nullopt;
        }
        return words;
    };
    input.stimulus = pair(signalEdit_, noiseEdit_, tr("Signal values"), tr("Noise values"));
    input.response = pair(yesEdit_, noEdit_, tr("Yes values"), tr("No values"));
    input.missing = static_cast<runs::MissingResponse>(missingBox_->currentData().toInt());
    input.ratingOrder = Words(ratingOrderEdit_);
    if (const std::optional<table::ListFault> fault = table::FindListFault(input.ratingOrder)) {
        switch (fault->kind) {
        case table::ListFault::Kind::EmptyValue:
            problems << tr(
                "The rating order has an empty value: a comma too many? Until it is gone numbers are "
                "ordered from the lowest up");
            break;
        case table::ListFault::Kind::Twice:
            problems << tr("The rating order names \"%1\" twice; until it names it once numbers are ordered "
                           "from the lowest up")
                            .arg(QString::fromStdString(fault->value));
            break;
        }
        // A faulty order is dropped whole, not mended: with \"low, mid, low\" there is no telling
        // which place of low was meant. The empty list then stands for no order given, as the
        // message says.
        input.ratingOrder.clear();
    }
    // The conditions and groups named here belong to the last table, so a new one is read without
    // them. The rating order above is applied even then.
    if (!newTable) {
        input.conditionOrder = Levels(conditionOrderEdit_);
        input.groupOrder = Levels(groupOrderEdit_);
    }
    // Words of their own for each, that a translation may order as it needs.
    struct Order {
        // Points into the options being built, so that the loop below can check either order and
        // empty it there.
        std::vector<std::string>* levels;
        QString empty, twice;
    };
    const Order orders[] = {
        {&input.conditionOrder,
         tr("The condition order has an empty value: a comma too many? Until it is gone the conditions come in the "
            "order they first appear"),
         tr("The condition order names \"%1\" twice; until it names it once the conditions come in the order they "
            "first appear")},
        {&input.groupOrder,
         tr("The group order has an empty value: a comma too many? Until it is gone the groups come in the order "
            "they first appear"),
         tr("The group order names \"%1\" twice; until it names it once the groups come in the order they first "
            "appear")},
    };
    for (const Order& order : orders) {
        const std::optional<table::ListFault> fault = table::FindListFault(*order.levels);
        if (!fault) continue;
        switch (fault->kind) {
        case table::ListFault::Kind::EmptyValue: problems << order.empty; break;
        case table::ListFault::Kind::Twice: problems << order.twice.arg(QString::fromStdString(fault->value)); break;
        }
        order.levels->clear();
    }
    // Only a message: both names stay in the columns passed on. For a new table neither was filled
    // in above, so it is not given.
    if (!input.columns[static_cast<std::size_t>(Role::Rating)].empty() &&
        !input.columns[static_cast<std::size_t>(Role::Confidence)].empty()) {
        problems << tr("A Rating and a Confidence column are two ways to give the ratings; the Rating column is read");
    }
    // Splits \"block=2; session!=practice\" into two clauses and trims each. Empty parts are
    // skipped here and blank ones in the loop, so a closing semicolon or a space after it is no
    // fault.
    const QString where = newTable ? QString() : whereEdit_->text();
    for (const QString& text : where.split(';', Qt::SkipEmptyParts)) {
        if (text.trimmed().isEmpty()) continue;
        table::WhereClause clause;
        const std::optional<table::WhereFault> fault = table::ReadWhereClause(text.trimmed().toStdString(), clause);
        if (!fault) {
            input.where.push_back(clause);
            continue;
        }
        // Only the faulty clause is left out; those before and after it still apply. The message
        // quotes the clause so that it can be found among several.
        switch (*fault) {
        case table::WhereFault::NoComparison:
        case table::WhereFault::NoColumn:
            problems << tr("\"%1\" is not COLUMN=VALUE, COLUMN!=VALUE or COLUMN<NUMBER (or <=, >, >=); it keeps no "
                           "rows out")
                            .arg(text.trimmed());
            break;
        case table::WhereFault::NotANumber:
            problems << tr("\"%1\" compares numbers, and what follows the comparison is not one; it keeps no rows "
                           "out")
                            .arg(text.trimmed());
            break;
        case table::WhereFault::OutOfRange:
            problems << tr("\"%1\" compares with a number out of range (at most about 1.8e308 in size); it keeps "
                           "no rows out")
                            .arg(text.trimmed());
            break;
        }
    }
    return options;
}

// Reads only the analysis box, which needs no check: each value comes from a fixed list or a
// bounded number. With no index ticked the list of indices is empty.
AnalysisOptions OptionsPanel::AnalysisChoices() const
{
    AnalysisOptions options;
    options.settings.correction = static_cast<study::Correction>(correctionBox_->currentData().toInt());
    // In tenths of a percent, so that 99.9 % is the level the terminal tool reads from 0.999.
    options.settings.level = static_cast<long double>(qRound(levelBox_->value() * 10.0)) / 1000.0L;
    // A default AnalysisOptions already names indices, so they are removed first; the ticked ones
    // would otherwise be added to them.
    options.indices.clear();
    // Goes down the list in its own order, not in the order of ticking. Two states with the same
    // ticks therefore give equal vectors, which the comparison of choices relies on.
    for (int i = 0; i < indexList_->count(); ++i) {
        const QListWidgetItem* item = indexList_->item(i);
        if (item->checkState() == Qt::Checked)
            options.indices.push_back(static_cast<GroupIndex>(item->data(Qt::UserRole).toInt()));
    }
    options.plotted = static_cast<GroupIndex>(plottedBox_->currentData().toInt());
    return options;
}

}  // namespace sdt::study_window
