// A bare Qt program with sdtstudy's widgets, texts and sizes and nothing else
// (no settings, translations, icon, models or reading thread), ending at its
// first paint: what sdtstudy's start-up is compared with.
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

QComboBox* Combo(QFormLayout* form, const QString& label, const QString& tip, const QStringList& items = {})
{
    auto* box = new QComboBox;
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    box->setToolTip(tip);
    box->addItems(items);
    form->addRow(label, box);
    return box;
}

void Edit(QFormLayout* form, const QString& label, const QString& placeholder, const QString& tip)
{
    auto* line = new QLineEdit;
    line->setPlaceholderText(placeholder);
    line->setToolTip(tip);
    line->setClearButtonEnabled(true);
    form->addRow(label, line);
}

QWidget* OptionsForm()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);

    auto* columns = new QGroupBox("&Columns", panel);
    auto* form = new QFormLayout(columns);
    Combo(form, "Layout:", "One row per trial, or one row of counts per participant and condition",
          {"Found from the header", "Trials", "Counts"});
    for (const char* role :
         {"Participant", "Condition", "Group", "Item", "Stimulus", "Response", "Correct", "Hits", "Misses",
          "False alarms", "Correct rejections", "Signal trials", "Noise trials", "Rating", "Confidence"}) {
        Combo(form, QString(role) + ':', "The column that holds this role");
    }
    Combo(form, "Separator:", "What separates the fields of a row",
          {"Found from the header", "Comma", "Semicolon", "Tab"});
    Combo(form, "Decimal mark:", "The decimal separator of the table's numbers",
          {"Found from the separator", "Point", "Comma"});
    layout->addWidget(columns);

    auto* values = new QGroupBox("&Values and rows", panel);
    form = new QFormLayout(values);
    const QString pairTip = "Values separated by commas; the pair replaces the usual words";
    Edit(form, "Signal values:", "1, yes, signal, target, old, ...", pairTip);
    Edit(form, "Noise values:", "0, no, noise, lure, new, ...", pairTip);
    Edit(form, "Yes values:", "1, yes, y, old, ...", pairTip);
    Edit(form, "No values:", "0, no, n, new, ...", pairTip);
    Edit(form, "Rating order:", "sure new, maybe new, maybe old, sure old",
         "The ratings' values from the surest noise to the surest signal, separated by commas");
    Edit(form, "Condition order:", "easy, medium, hard", "The conditions in the order shown, separated by commas");
    Edit(form, "Group order:", "control, patients", "The groups in the order shown, separated by commas");
    Combo(form, "No response:", "What a trial without a response counts as",
          {"Set the row aside", "Skip the trial", "Count it as no"});
    Edit(form, "Keep rows where:", "block=2; session!=practice",
         "COLUMN=VALUE keeps the rows holding the value, COLUMN!=VALUE the others; separate several by semicolons");
    layout->addWidget(values);

    auto* analysis = new QGroupBox("&Analysis", panel);
    form = new QFormLayout(analysis);
    Combo(form, "Correction:", "How rates of 0 and 1 are kept finite",
          {"None", "Log-linear: (count + 0.5) / (trials + 1)", "Half a trial at 0 and 1"});
    auto* level = new QDoubleSpinBox;
    level->setRange(50.0, 99.9);
    level->setDecimals(1);
    level->setSingleStep(0.5);
    level->setValue(95.0);
    level->setSuffix(" %");
    level->setToolTip("Confidence level of the intervals");
    form->addRow("Confidence level:", level);
    const QStringList indices = {QString::fromUtf8("d\u2032 (sensitivity)"),
                                 "c (criterion)",
                                 QString::fromUtf8("ln \u03b2 (bias)"),
                                 "Lambda (criterion)",
                                 QString::fromUtf8("A\u2032 (nonparametric sensitivity)"),
                                 QString::fromUtf8("B\u2033 (nonparametric bias)"),
                                 "Hit rate",
                                 "False-alarm rate"};
    auto* list = new QListWidget;
    list->setToolTip("The indices the summary and the tests take");
    for (int i = 0; i < indices.size(); ++i) {
        auto* item = new QListWidgetItem(indices[i], list);
        item->setCheckState(i < 2 ? Qt::Checked : Qt::Unchecked);
    }
    list->setMaximumHeight(list->sizeHintForRow(0) * 9);
    form->addRow("Indices:", list);
    Combo(form, "Plotted index:", "The index the conditions plot shows", indices);
    layout->addWidget(analysis);
    layout->addStretch();
    return panel;
}

QTableView* Table(QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setSortingEnabled(true);
    view->setAlternatingRowColors(true);
    view->horizontalHeader()->setSectionsMovable(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    return view;
}

QTabWidget* Tabs()
{
    auto* tabs = new QTabWidget;
    tabs->addTab(Table(tabs), "&Cells");
    tabs->addTab(Table(tabs), "&Summary");
    auto* tests = new QSplitter(Qt::Vertical, tabs);
    auto* report = new QPlainTextEdit(tests);
    report->setReadOnly(true);
    report->setLineWrapMode(QPlainTextEdit::NoWrap);
    report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Table(tests);
    tabs->addTab(tests, "&Tests");
    auto* plotPage = new QWidget(tabs);
    auto* plotLayout = new QVBoxLayout(plotPage);
    auto* figure = new QComboBox(plotPage);
    auto* label = new QLabel("&Figure:", plotPage);
    label->setBuddy(figure);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(label);
    chooser->addWidget(figure, 1);
    plotLayout->addLayout(chooser);
    auto* plotSplit = new QSplitter(Qt::Horizontal, plotPage);
    auto* plot = new QWidget(plotSplit);
    plot->setMinimumSize(320, 200);
    auto* figurePanel = new QWidget;
    auto* figureForm = new QFormLayout(figurePanel);
    Combo(figureForm, "Si&ze:", "The picture's size when exported",
          {"As the pane", "One journal column (85 mm)", "Two journal columns (174 mm)", "Millimetres", "Pixels"});
    for (const char* side : {"Width:", "Height:", "Type size:"}) {
        auto* box = new QDoubleSpinBox;
        box->setRange(0, 20000);
        box->setSuffix(" px");
        figureForm->addRow(side, box);
    }
    auto* dpi = new QSpinBox;
    dpi->setRange(72, 2400);
    dpi->setSuffix(" dpi");
    figureForm->addRow("Resolution:", dpi);
    for (const char* text : {"&Title:", "&X axis:", "&Y axis:"}) Edit(figureForm, text, "The figure's own", text);
    Edit(figureForm, "&Names:", "low=Easy, high=Hard", "The names the picture shows");
    Combo(figureForm, "&Intervals:", "The intervals drawn about the conditions' means",
          {"Within participants where they can be", "Within participants", "Between participants"});
    auto* figureScroll = new QScrollArea(plotSplit);
    figureScroll->setWidget(figurePanel);
    figureScroll->setWidgetResizable(true);
    figureScroll->setMaximumWidth(340);
    plotLayout->addWidget(plotSplit, 1);
    tabs->addTab(plotPage, "&Plot");

    auto* modelPage = new QWidget(tabs);
    auto* modelLayout = new QVBoxLayout(modelPage);
    auto* modelControls = new QHBoxLayout;
    auto* random = new QComboBox(modelPage);
    random->addItems(
        {"Criterion and sensitivity, correlated", "Criterion and sensitivity, uncorrelated", "Criterion only"});
    auto* busy = new QProgressBar(modelPage);
    busy->setRange(0, 0);
    busy->hide();
    modelControls->addWidget(new QLabel("&Random effects:", modelPage));
    modelControls->addWidget(random);
    modelControls->addWidget(new QPushButton("F&it", modelPage));
    modelControls->addWidget(new QPushButton("Cancel", modelPage));
    modelControls->addWidget(busy);
    modelControls->addWidget(new QLabel(modelPage), 1);
    modelLayout->addLayout(modelControls);
    auto* modelSplit = new QSplitter(Qt::Vertical, modelPage);
    new QPlainTextEdit(modelSplit);
    Table(modelSplit);
    modelLayout->addWidget(modelSplit, 1);
    tabs->addTab(modelPage, "Mo&del");

    auto* ratingsPage = new QWidget(tabs);
    auto* ratingsLayout = new QVBoxLayout(ratingsPage);
    auto* tableBox = new QComboBox(ratingsPage);
    tableBox->addItems(
        {"Model fits", "Areas under the ROC and zROC lines", QString::fromUtf8("Meta-d\u2032"), "ROC points"});
    auto* tableChooser = new QHBoxLayout;
    tableChooser->addWidget(new QLabel("Ta&ble:", ratingsPage));
    tableChooser->addWidget(tableBox);
    tableChooser->addStretch(1);
    ratingsLayout->addLayout(tableChooser);
    auto* sides = new QSplitter(Qt::Horizontal, ratingsPage);
    auto* texts = new QSplitter(Qt::Vertical, sides);
    new QPlainTextEdit(texts);
    Table(texts);
    new QWidget(sides);
    ratingsLayout->addWidget(sides, 1);
    tabs->addTab(ratingsPage, "Rati&ngs");
    for (int i = 2; i < tabs->count(); ++i) tabs->setTabEnabled(i, false);
    return tabs;
}

QWidget* Welcome()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* text = new QLabel(
        "Open a table of trials or of counts (Ctrl+O), drop a file here, or paste cells from a spreadsheet "
        "(Ctrl+V). The columns and options are on the left; the results appear here.",
        page);
    text->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    for (const char* button : {"&Open a Table\u2026", "&Paste Cells", "Open an &Example Study"})
        buttons->addWidget(new QPushButton(QString::fromUtf8(button), page));
    buttons->addStretch(1);
    layout->addStretch(1);
    layout->addWidget(new QLabel("<h2>sdtstudy</h2>", page));
    layout->addWidget(text);
    layout->addLayout(buttons);
    layout->addStretch(2);
    return page;
}

class BareWindow : public QMainWindow {
public:
    BareWindow()
    {
        setWindowTitle("sdtstudy");
        setAcceptDrops(true);
        auto* centre = new QStackedWidget(this);
        centre->addWidget(Welcome());
        centre->addWidget(Tabs());
        setCentralWidget(centre);

        auto* scroll = new QScrollArea(this);
        scroll->setWidget(OptionsForm());
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* optionsDock = new QDockWidget("Columns and options", this);
        optionsDock->setWidget(scroll);
        addDockWidget(Qt::LeftDockWidgetArea, optionsDock);
        auto* messages = new QListWidget(this);
        messages->setWordWrap(true);
        auto* messagesDock = new QDockWidget("Messages", this);
        messagesDock->setWidget(messages);
        addDockWidget(Qt::BottomDockWidgetArea, messagesDock);

        QMenu* file = menuBar()->addMenu("&File");
        file->addAction(QString::fromUtf8("&Open\u2026"), QKeySequence::Open);
        file->addAction(QString::fromUtf8("Open A&nalysis\u2026"));
        file->addMenu("Open &Recent");
        file->addAction(QString::fromUtf8("Sa&ve Analysis\u2026"));
        file->addSeparator();
        file->addAction(QString::fromUtf8("&Export This Tab\u2026"), QKeySequence::Save);
        QMenu* exports = file->addMenu("Export &As");
        for (const char* text : {"&Cells as CSV", "&Summary as CSV", "&Tests as CSV", "R&atings Table as CSV",
                                 "&Report as Text", "&Picture (PNG, SVG, PDF)"}) {
            exports->addAction(QString(text) + QString::fromUtf8("\u2026"));
        }
        file->addSeparator();
        file->addAction("&Quit", QKeySequence::Quit);
        QMenu* edit = menuBar()->addMenu("&Edit");
        auto* history = new QUndoStack(this);
        edit->addAction("&Undo", QKeySequence::Undo, history, &QUndoStack::undo)->setEnabled(false);
        edit->addAction("&Redo", QKeySequence::Redo, history, &QUndoStack::redo)->setEnabled(false);
        edit->addSeparator();
        edit->addAction("&Copy", QKeySequence::Copy);
        edit->addAction("&Paste Table", QKeySequence::Paste);
        edit->addSeparator();
        QAction* cancel = edit->addAction("Cancel &Loading", QKeySequence::Cancel);
        QMenu* view = menuBar()->addMenu("&View");
        for (const char* tab : {"&Cells", "&Summary", "&Tests", "&Plot", "Mo&del", "Rati&ngs"}) view->addAction(tab);
        view->addSeparator();
        QMenu* digits = view->addMenu("Significant &Digits");
        for (int n = 2; n <= 15; ++n) digits->addAction(QString::number(n))->setCheckable(true);
        view->addSeparator();
        view->addAction(optionsDock->toggleViewAction());
        view->addAction(messagesDock->toggleViewAction());
        QMenu* help = menuBar()->addMenu("&Help");
        help->addAction("&About sdtstudy");
        help->addAction("About &Qt");

        auto* progress = new QProgressBar(this);
        progress->setRange(0, 1000);
        progress->setMaximumWidth(240);
        auto* cancelButton = new QToolButton(this);
        cancelButton->setDefaultAction(cancel);
        statusBar()->addPermanentWidget(progress);
        statusBar()->addPermanentWidget(cancelButton);
        progress->hide();
        cancelButton->hide();

        resize(1180, 760);
        resizeDocks({optionsDock}, {340}, Qt::Horizontal);
        resizeDocks({messagesDock}, {110}, Qt::Vertical);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        QTimer::singleShot(0, [] { std::_Exit(0); });
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    window.activateWindow();
    return app.exec();
}
