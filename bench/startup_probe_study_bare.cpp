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
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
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
    for (const char* role : {"Participant", "Condition", "Group", "Stimulus", "Response", "Correct", "Hits", "Misses",
                             "False alarms", "Correct rejections", "Signal trials", "Noise trials"}) {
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
    auto* plot = new QWidget(plotPage);
    plot->setMinimumSize(320, 200);
    plotLayout->addWidget(plot, 1);
    tabs->addTab(plotPage, "&Plot");
    return tabs;
}

class BareWindow : public QMainWindow {
public:
    BareWindow()
    {
        setWindowTitle("sdtstudy");
        setAcceptDrops(true);
        setCentralWidget(Tabs());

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
        file->addMenu("Open &Recent");
        file->addSeparator();
        file->addAction(QString::fromUtf8("&Export This Tab\u2026"), QKeySequence::Save);
        QMenu* exports = file->addMenu("Export &As");
        for (const char* text :
             {"&Cells as CSV", "&Summary as CSV", "&Tests as CSV", "&Report as Text", "&Picture (PNG, SVG, PDF)"}) {
            exports->addAction(QString(text) + QString::fromUtf8("\u2026"));
        }
        file->addSeparator();
        file->addAction("&Quit", QKeySequence::Quit);
        QMenu* edit = menuBar()->addMenu("&Edit");
        edit->addAction("&Copy", QKeySequence::Copy);
        edit->addAction("&Paste Table", QKeySequence::Paste);
        edit->addSeparator();
        QAction* cancel = edit->addAction("Cancel &Loading", QKeySequence::Cancel);
        QMenu* view = menuBar()->addMenu("&View");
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
        statusBar()->showMessage(
            "Open a table (Ctrl+O), drop a file here, or paste cells from a spreadsheet (Ctrl+V).");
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
