/*
 * Runs the main window: tables come in from files, pasted cells or saved analyses, and results go
 * out to tabs, messages, the clipboard and exports. A new table passes through Load and Reread to
 * computation_, whose finished signal brings ShowOutcome; a changed analysis option goes through a
 * short delay to Reanalyse, which reuses the table in loaded_. While a table is being read it sits
 * in loading_, and source_ goes on naming the one shown. A non-empty loading_ is therefore what
 * tells a reading's outcome from an analysis's. workEnded is emitted once no follow-up work is
 * due.
 */
#include "study_window/main_window.h"
#include "study_window/problem_words.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "io/atomic_file.h"
#include "plot/page.h"
#include "plot/render.h"
#include "sdt_version.h"
#include "study_window/analysis_file.h"
#include "study_window/computation.h"
#include "study_window/equivalent_command.h"
#include "study_window/figure_panel.h"
#include "study_window/options_panel.h"
#include "study_window/ratings_tab.h"
#include "study_window/readable.h"
#include "study_window/results_tabs.h"

namespace sdt::study_window {

namespace {

constexpr int kMaxRecent = 8;
constexpr char kRecentKey[] = "recentFiles";
constexpr char kFolderKey[] = "lastFolder";
constexpr char kGeometryKey[] = "geometry";
constexpr char kStateKey[] = "windowState";
constexpr char kDigitsKey[] = "shownDigits";
constexpr char kAnalysisSuffix[] = "sdtstudy";

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
// Gives the path as bytes in the file system's encoding, the form in which Source keeps it and the
// writers take it; QFile::decodeName turns it back for display.
std::string FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// The order matters: SetHistory needs options_ and results_, and CreateActions needs the tabs, the
// docks and history_. The cancel button takes cancelAction_ as its own, so it comes after
// CreateActions. The saved layout is restored near the end, once the docks it names exist.
StudyWindow::StudyWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(tr("sdtstudy"));
    setAcceptDrops(true);
    results_ = new ResultsTabs(this);
    centre_ = new QStackedWidget(this);
    centre_->addWidget(CreateWelcome());
    centre_->addWidget(results_);
    setCentralWidget(centre_);
    computation_ = new Computation(this);
    history_ = new QUndoStack(this);
    connect(computation_, &Computation::finished, this, &StudyWindow::ShowOutcome);
    CreateDocks();
    options_->SetHistory(history_);
    results_->Figure()->SetHistory(history_);
    CreateActions();

    progressBar_ = new QProgressBar(this);
    progressBar_->setRange(0, 1000);
    progressBar_->setMaximumWidth(240);
    progressBar_->setFormat(tr("Reading %p%"));
    cancelButton_ = new QToolButton(this);
    cancelButton_->setDefaultAction(cancelAction_);
    statusBar()->addPermanentWidget(progressBar_);
    statusBar()->addPermanentWidget(cancelButton_);
    progressBar_->hide();
    cancelButton_->hide();
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, &StudyWindow::ShowProgress);
    // A spin box sends a change per step; one analysis follows the last.
    analysisDelay_ = new QTimer(this);
    analysisDelay_->setSingleShot(true);
    analysisDelay_->setInterval(150);
    connect(analysisDelay_, &QTimer::timeout, this, &StudyWindow::Reanalyse);
    connect(options_, &OptionsPanel::readingChanged, this, &StudyWindow::Reread);
    // start() on a running timer sets it back to the full 150 ms. Changes at 0, 100 and 200 ms
    // thus give one analysis, at about 350 ms. A changed reading option goes to Reread without
    // this delay.
    connect(options_, &OptionsPanel::analysisChanged, analysisDelay_, qOverload<>(&QTimer::start));

    QSettings settings;
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray())) resize(1180, 760);
    FitOnScreen();
    if (!restoreState(settings.value(kStateKey).toByteArray())) {
        resizeDocks({findChild<QDockWidget*>("optionsDock")}, {340}, Qt::Horizontal);
        resizeDocks({findChild<QDockWidget*>("messagesDock")}, {110}, Qt::Vertical);
    }
    UpdateActions();
}

// Builds the page shown until a table has been read: centre_ holds it first, and ShowOutcome
// switches to results_ once a table is loaded. The open and paste buttons call the same slots as
// the menu entries.
QWidget* StudyWindow::CreateWelcome()
{
    auto* page = new QWidget(this);
    page->setObjectName("welcome");
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(tr("<h2>sdtstudy</h2>"), page);
    auto* text = new QLabel(tr("Open a table of trials or of counts (Ctrl+O), drop a file here, or paste cells from a "
                               "spreadsheet (Ctrl+V). The columns and options are on the left; the results appear "
                               "here."),
                            page);
    text->setWordWrap(true);
    auto* open = new QPushButton(tr("&Open a Table…"), page);
    auto* paste = new QPushButton(tr("&Paste Cells"), page);
    auto* example = new QPushButton(tr("Open an &Example Study"), page);
    example->setObjectName("welcome-example");
    connect(open, &QPushButton::clicked, this, &StudyWindow::ChooseFile);
    connect(paste, &QPushButton::clicked, this, &StudyWindow::PasteFromClipboard);
    connect(example, &QPushButton::clicked, this, &StudyWindow::OpenExample);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(paste);
    buttons->addWidget(example);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(text);
    column->addSpacing(12);
    column->addLayout(buttons);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(column, 4);
    centred->addStretch(1);
    layout->addStretch(1);
    layout->addLayout(centred);
    layout->addStretch(2);
    return page;
}

void StudyWindow::OpenExample()
{
    // A copy of its own, so that the recent files can open it again.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString path = QDir(folder).filePath(QStringLiteral("example-study.csv"));
    // The copy is made once; an existing one is opened as it stands, with any changes made to it
    // since. mkpath also succeeds when the folder is there already.
    if (!QFileInfo::exists(path) && (!QDir().mkpath(folder) || !QFile::copy(":/examples/example-study.csv", path))) {
        AddMessage(tr("The example study could not be written to %1").arg(folder), MessageKind::Error);
        return;
    }
    OpenFile(path);
}

void StudyWindow::FitOnScreen()
{
    // A geometry saved on a larger screen, or at another scale, must not
    // leave the window's edges, and its title bar, out of reach.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown) return;
    const QRect room = shown->availableGeometry();
    const QSize size = this->size().boundedTo(room.size());
    if (size != this->size()) resize(size);
    const QRect frame = frameGeometry();
    // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 a frame
    // 1200 wide may start at 720 at most, so one saved at 2500 moves to 720. A frame 2000 wide
    // gives an upper bound of -80; the max raises it to 0, since std::clamp needs its bounds in
    // order, and the left edge stays in view.
    const int x = std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y()) move(x, y);
}

// The child widgets are deleted by the base class after this body, when the window's own members
// are already gone. A signal from options_ at that point would run a slot on a half-destroyed
// window.
StudyWindow::~StudyWindow()
{
    // Going, the window takes the focus from a text being typed, which would
    // read the table again.
    disconnect(options_, nullptr, this, nullptr);
}

// saveState and restoreState identify a dock by its object name, and the constructor looks the
// docks up by it too. With a name changed, a user's saved layout no longer fits that dock.
void StudyWindow::CreateDocks()
{
    options_ = new OptionsPanel(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(options_);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* optionsDock = new QDockWidget(tr("Columns and options"), this);
    optionsDock->setObjectName("optionsDock");
    optionsDock->setWidget(scroll);
    addDockWidget(Qt::LeftDockWidgetArea, optionsDock);

    messages_ = new QListWidget(this);
    messages_->setObjectName("messages");
    messages_->setWordWrap(true);
    connect(messages_, &QListWidget::itemDoubleClicked, this, &StudyWindow::ShowMessageRow);
    auto* messagesDock = new QDockWidget(tr("Messages"), this);
    messagesDock->setObjectName("messagesDock");
    messagesDock->setWidget(messages_);
    addDockWidget(Qt::BottomDockWidgetArea, messagesDock);
}

// Builds the menus once, after the docks and tabs, since the View menu lists both. Actions whose
// availability depends on the results are kept in members for UpdateActions to switch.
void StudyWindow::CreateActions()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open…"), QKeySequence::Open, this, &StudyWindow::ChooseFile);
    file->addAction(tr("Open A&nalysis…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this,
                    &StudyWindow::ChooseAnalysisToOpen);
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &StudyWindow::FillRecentMenu);
    saveAnalysisAction_ = file->addAction(tr("Sa&ve Analysis…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                                          &StudyWindow::ChooseAnalysisToSave);
    saveAnalysisAction_->setToolTip(
        tr("Write the table's name and every choice to a file that opens to these "
           "results again"));
    file->addSeparator();
    exportShownAction_ = file->addAction(tr("&Export This Tab…"), QKeySequence::Save, this, &StudyWindow::ExportShown);
    QMenu* exports = file->addMenu(tr("Export &As"));
    // UpdateActions switches these together, so an entry can be enabled though its own table is
    // empty; ExportTable, ExportReport and ExportPicture each answer that case with a status
    // message.
    exportActions_ = {
        exports->addAction(tr("&Cells as CSV…"), this, [this] { ExportTable(ResultsTabs::Table::Cells); }),
        exports->addAction(tr("&Summary as CSV…"), this, [this] { ExportTable(ResultsTabs::Table::Summary); }),
        exports->addAction(tr("&Tests as CSV…"), this, [this] { ExportTable(ResultsTabs::Table::Tests); }),
        exports->addAction(tr("R&atings Table as CSV…"), this,
                           [this] { ExportTable(results_->Ratings()->ShownTable()); }),
        exports->addAction(tr("&Report as Text…"), this, &StudyWindow::ExportReport),
        exports->addAction(tr("&Picture (PNG, SVG, PDF)…"), this, &StudyWindow::ExportPicture),
    };
    copyCommandAction_ = file->addAction(tr("Copy Co&mmand"), this, &StudyWindow::CopyCommand);
    copyCommandAction_->setToolTip(tr("Put the sdtreport command that gives these results on the clipboard"));
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // The change's name within the words, as each language places it.
    QAction* undo = edit->addAction(tr("&Undo"), QKeySequence::Undo, history_, &QUndoStack::undo);
    undo->setObjectName("undo");
    undo->setEnabled(false);
    connect(history_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(history_, &QUndoStack::undoTextChanged, undo, [undo](const QString& change) {
        undo->setText(change.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(change));
    });
    QAction* redo = edit->addAction(tr("&Redo"), QKeySequence::Redo, history_, &QUndoStack::redo);
    redo->setObjectName("redo");
    redo->setEnabled(false);
    connect(history_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(history_, &QUndoStack::redoTextChanged, redo, [redo](const QString& change) {
        redo->setText(change.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(change));
    });
    edit->addSeparator();
    edit->addAction(tr("&Copy"), QKeySequence::Copy, this, &StudyWindow::CopyToClipboard);
    edit->addAction(tr("&Paste Table"), QKeySequence::Paste, this, &StudyWindow::PasteFromClipboard);
    edit->addSeparator();
    cancelAction_ = edit->addAction(tr("Cancel &Loading"), QKeySequence::Cancel, this, &StudyWindow::CancelLoading);
    cancelAction_->setToolTip(tr("Stop reading the table; the one shown before stays"));

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // A table keeps Ctrl+PgDown for itself; these reach the tabs from anywhere.
    for (int i = 0; i < results_->count(); ++i) {
        QAction* tab = view->addAction(results_->tabText(i), this, [this, i] { results_->setCurrentIndex(i); });
        // The first tab gets Ctrl+1, the third Ctrl+3. Digit keys run on from Key_1 only as far as
        // Key_9, so the scheme holds for up to nine tabs.
        tab->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + i)));
    }
    view->addSeparator();
    QMenu* digits = view->addMenu(tr("Significant &Digits"));
    auto* digitChoices = new QActionGroup(digits);
    // A stored value outside the range is brought to its nearer end, and one that is no number
    // counts as 0 before that. So one of the choices below is always checked.
    const int shownDigits = std::clamp(QSettings().value(kDigitsKey, kDefaultShownDigits).toInt(), kFewestShownDigits,
                                       kMostShownDigits);
    for (int n = kFewestShownDigits; n <= kMostShownDigits; ++n) {
        QAction* choice = digits->addAction(QString::number(n), this, [this, n] {
            QSettings().setValue(kDigitsKey, n);
            results_->SetDigits(n);
        });
        choice->setCheckable(true);
        choice->setChecked(n == shownDigits);
        digitChoices->addAction(choice);
    }
    results_->SetDigits(shownDigits);
    view->addSeparator();
    for (QDockWidget* dock : findChildren<QDockWidget*>()) view->addAction(dock->toggleViewAction());

    // From anywhere in the window, as in a browser; a focused tab bar alone would take them.
    auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(nextTab, &QShortcut::activated, this, [this] { results_->StepTab(1); });
    // With Shift held, Qt reports the Tab key as Key_Backtab, so Key_Tab would not match here.
    auto* previousTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previousTab, &QShortcut::activated, this, [this] { results_->StepTab(-1); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About sdtstudy"), this, &StudyWindow::About);
    help->addAction(tr("About &Qt"), qApp, &QApplication::aboutQt);
}

// The common way in for the file dialog, the recent files, a dropped file, the example and the
// command line. The suffix, in any case of letters, tells an analysis from a table.
void StudyWindow::OpenFile(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String(kAnalysisSuffix), Qt::CaseInsensitive) == 0) {
        OpenAnalysis(path);
        return;
    }
    // Choices left waiting from an analysis would otherwise be applied to this table when it
    // arrives.
    openedChoices_.reset();
    // Read again later, and saved in an analysis, the path must not hang on the folder the window started in.
    Load({FileSystemPath(QFileInfo(path).absoluteFilePath()), {}});
}

// A file that cannot be read leaves the window as it was, apart from a message. Otherwise the
// choices wait in openedChoices_ while the table is read twice: Reread first takes the delimiter,
// decimal sign and layout from them so that the columns are found, then ShowOutcome applies the
// full choices and reads again.
void StudyWindow::OpenAnalysis(const QString& path)
{
    const std::variant<SavedAnalysis, AnalysisFileFault> read = OpenAnalysisFile(path);
    if (const auto* fault = std::get_if<AnalysisFileFault>(&read)) {
        AddMessage(AnalysisFileProblemText(path, *fault), MessageKind::Error);
        return;
    }
    const SavedAnalysis& analysis = std::get<SavedAnalysis>(read);
    AddRecent(path);
    openedChoices_ = analysis.choices;
    results_->Figure()->SetChoices(analysis.figure);
    // openedChoices_ must be set before this call, as Reread looks at it at once. outsideTable_
    // and outsideTableResolved_ are set after it, because Load clears them.
    Load(analysis.table.isEmpty() ? Source{{}, analysis.pasted} : Source{FileSystemPath(analysis.table), {}});
    if (analysis.table.isEmpty()) return;
    const QFileInfo table(analysis.table);
    const QString resolved = table.canonicalFilePath().isEmpty() ? analysis.table : table.canonicalFilePath();
    QString folder = QFileInfo(path).absoluteDir().canonicalPath();
    // The slash keeps a sibling folder from passing as inside: without it /data/study would also
    // match /data/study2/trials.csv. The root folder ends in one already.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    if (!resolved.startsWith(folder)) {
        outsideTable_ = FileSystemPath(analysis.table);
        outsideTableResolved_ = resolved;
    }
}

// Saves either the table's path or, for pasted cells, their text, together with the choices for
// the options and the figure. Returns true only once the file is written; without a loaded table
// it returns false and says nothing.
bool StudyWindow::SaveAnalysis(const QString& path)
{
    if (!loaded_) return false;
    const SavedAnalysis analysis{source_.path.empty() ? QString() : QFile::decodeName(source_.path.c_str()),
                                 source_.path.empty() ? source_.text : std::string(), options_->Choices(),
                                 results_->Figure()->Choices()};
    const QByteArray text = AnalysisFileText(analysis, path);
    if (text.size() > kMostAnalysisBytes) {
        AddMessage(tr("%1 was not saved: with its pasted cells the analysis is larger than %2 MB, too large to be "
                      "opened again")
                       .arg(path)
                       .arg(kMostAnalysisBytes >> 20),
                   MessageKind::Error);
        return false;
    }
    if (!WriteExport(path, [&](const std::string& file) { io::WriteFileBytes(file, text.toStdString()); }))
        return false;
    AddRecent(path);
    return true;
}

void StudyWindow::ChooseAnalysisToOpen()
{
    QSettings settings;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open an analysis"),
                                                      settings.value(kFolderKey).toString(),
                                                      tr("Analyses (*.sdtstudy);;All files (*)"));
    activateWindow();
    if (!path.isEmpty()) OpenAnalysis(path);
}

void StudyWindow::ChooseAnalysisToSave()
{
    if (!loaded_) return;
    const QString table = source_.path.empty() ? tr("analysis")
                                               : QFileInfo(QFile::decodeName(source_.path.c_str())).completeBaseName();
    QString path = AskExportPath(tr("Save the analysis"), table + '.' + kAnalysisSuffix,
                                 tr("Analyses (*.sdtstudy);;All files (*)"));
    if (path.isEmpty()) return;
    // Opened again, a file is taken for an analysis by its suffix.
    if (QFileInfo(path).suffix().compare(QLatin1String(kAnalysisSuffix), Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + kAnalysisSuffix;
    // A typed name run1 arrives here as run1.sdtstudy, and run1.txt as run1.txt.sdtstudy.
    SaveAnalysis(path);
}

// An empty path marks a pasted source, so the text itself is kept, as UTF-8, for later readings
// and for saving.
void StudyWindow::PasteTable(const QString& text)
{
    openedChoices_.reset();
    Load({{}, text.toStdString()});
}

QString StudyWindow::SourceName(const Source& source)
{
    return source.path.empty() ? tr("pasted cells") : QFile::decodeName(source.path.c_str());
}

// The delay counts as work: an analysis is due though it has not started.
bool StudyWindow::Busy() const { return computation_->Running() || analysisDelay_->isActive(); }

// A change of table comes through here. newTable_ stays set until the outcome or a cancel, so an
// option changed during the reading starts it again still as a new table.
void StudyWindow::Load(Source source)
{
    outsideTable_.clear();
    outsideTableResolved_.clear();
    loading_ = std::move(source);
    newTable_ = true;
    Reread();
}

// Starts reading the table in loading_ or, when none is on its way, reads the current one again
// with the present options. With neither, as before the first table, it does nothing.
void StudyWindow::Reread()
{
    if (loading_.path.empty() && loading_.text.empty()) loading_ = source_;
    if (loading_.path.empty() && loading_.text.empty()) return;
    optionProblems_.clear();
    // ReadingChoices puts its problems into optionProblems_, which ShowOutcome lists as warnings;
    // it was emptied above so that those of an earlier reading are not repeated. The null table
    // asks for a reading, where Reanalyse passes loaded_.
    Request request{loading_, options_->ReadingChoices(optionProblems_, newTable_), options_->AnalysisChoices(),
                    nullptr};
    if (newTable_ && openedChoices_) {
        // The header is read as the analysis reads it, so that its columns are found.
        request.reading.dialect.delimiter = openedChoices_->delimiter;
        request.reading.dialect.decimal = openedChoices_->decimal;
        request.reading.input.layout = openedChoices_->layout;
    }
    // This request already carries the current analysis options, so an analysis put off until
    // after the reading is no longer owed.
    reanalyse_ = false;
    computation_->Start(std::move(request));
    progressBar_->setValue(0);
    progressBar_->show();
    cancelButton_->show();
    progressTimer_->start();
    statusBar()->showMessage(tr("Reading %1…").arg(SourceName(loading_)));
    UpdateActions();
}

// Computes again on the table already in memory. During a reading it only sets reanalyse_;
// ShowOutcome or CancelLoading then calls it again.
void StudyWindow::Reanalyse()
{
    if (computation_->Reading()) {
        reanalyse_ = true;
        return;
    }
    if (!loaded_) return;
    // The table is read already: its pasted text need not go along.
    computation_->Start({{source_.path, {}}, {}, options_->AnalysisChoices(), loaded_});
    UpdateActions();
}

// Called every 100 ms while a table is read. A negative fraction leaves the bar where it stands;
// 0.5 sets 500 of 1000, shown as 50%.
void StudyWindow::ShowProgress()
{
    const double fraction = computation_->Fraction();
    if (fraction >= 0) progressBar_->setValue(static_cast<int>(fraction * 1000));
}

// Stops a reading only; an analysis alone is left to finish. source_ and loaded_ are not touched,
// so they still describe the table shown. If a put-off analysis follows, workEnded is left to its
// outcome.
void StudyWindow::CancelLoading()
{
    if (!computation_->Reading()) return;
    computation_->Cancel();
    // An empty loading_ keeps the next outcome from being taken for that of this reading.
    loading_ = {};
    newTable_ = false;
    HideProgress();
    statusBar()->showMessage(tr("Reading cancelled; what was shown before stays."), 5000);
    UpdateActions();
    // An option changed during the reading still applies to the table shown.
    if (reanalyse_ && loaded_) {
        reanalyse_ = false;
        Reanalyse();
        return;
    }
    reanalyse_ = false;
    emit workEnded();
}

void StudyWindow::HideProgress()
{
    progressTimer_->stop();
    progressBar_->hide();
    cancelButton_->hide();
}

// Takes in the end of a reading or of an analysis alone. It settles which table is current,
// refreshes the panel's columns, gathers the messages and then shows the results. The analysis is
// moved out of outcome, which is spent afterwards.
void StudyWindow::ShowOutcome(Finished& outcome)
{
    const bool read = !loading_.path.empty() || !loading_.text.empty();
    if (read) {
        source_ = std::move(loading_);
        // A moved-from string need not be empty, and it is the emptiness of loading_ that marks
        // the reading as over.
        loading_ = {};
        HideProgress();
    }
    const bool newTable = read && newTable_;
    newTable_ = false;
    loaded_ = outcome.loaded;
    if (read && loaded_) {
        options_->ShowColumns(*loaded_, newTable);
    } else if (read) {
        // The table failed, but its header may be known. The panel still lists those columns, so
        // that the user can change their roles and have the table read again.
        Loaded header;
        header.header = outcome.header;
        header.roles = outcome.roles;
        options_->ShowColumns(header, newTable);
    }
    if (read && openedChoices_) {
        // The table's columns are listed now: the opened roles can name them.
        QStringList absent;
        // Taking the choices out ends the round: the second reading's outcome finds openedChoices_
        // empty and goes on to show its results.
        const PanelChoices choices = *std::exchange(openedChoices_, std::nullopt);
        // Setting the choices may signal changes that would start work of their own; the one
        // Reread below covers them all.
        const QSignalBlocker quiet(options_);
        options_->SetChoices(choices, &absent);
        // Reread empties optionProblems_, so the absent columns are added after it and appear with
        // the second outcome.
        Reread();
        for (const QString& column : absent) {
            optionProblems_ << tr("The analysis names a column \"%1\" the table does not have; its role is found "
                                  "from the header")
                                   .arg(column);
        }
        return;
    }
    if (read && outcome.loaded && !source_.path.empty()) AddRecent(QFile::decodeName(source_.path.c_str()));
    setWindowTitle(tr("%1 — sdtstudy")
                       .arg(source_.path.empty() ? SourceName(source_) : QFileInfo(SourceName(source_)).fileName()));
    if (loaded_) centre_->setCurrentWidget(results_);

    QStringList errors, warnings, notes;
    if (!outcome.error.isEmpty()) errors << outcome.error;
    warnings << optionProblems_;
    if (loaded_) {
        for (const runs::RowSetAside& row : loaded_->setAside)
            warnings << tr("Row set aside: %1").arg(ProblemText(row));
        // The list may hold fewer rows than were set aside: with 120 counted and 100 listed, the
        // last warning says 20 more.
        if (loaded_->setAsideCount > loaded_->setAside.size()) {
            const std::size_t more = loaded_->setAsideCount - loaded_->setAside.size();
            warnings << (more == 1 ? tr("and %1 more row set aside") : tr("and %1 more rows set aside")).arg(more);
        }
    }
    std::vector<int> noteRows;
    if (outcome.analysis) {
        notes << outcome.analysis->messages;
        noteRows = outcome.analysis->messageRows;
        // Counted before the analysis is moved into results_ below. With ratings the count is of
        // their results, otherwise of the cell rows.
        const std::size_t rows = outcome.analysis->ratings ? outcome.analysis->ratings->results.size()
                                                           : outcome.analysis->cells.rows.size();
        results_->Show(std::move(*outcome.analysis), loaded_ && loaded_->studyTable);
        const QString shown = loaded_ && loaded_->studyTable
                                  ? (rows == 1 ? tr("%1: %2 comparison") : tr("%1: %2 comparisons"))
                                  : (rows == 1 ? tr("%1: %2 cell") : tr("%1: %2 cells"));
        statusBar()->showMessage(shown.arg(SourceName(source_), QString::number(rows)));
    } else {
        results_->Clear();
        statusBar()->showMessage(tr("%1 could not be read; the messages say why.").arg(SourceName(source_)));
    }
    if (!outsideTableResolved_.isEmpty() && source_.path == outsideTable_) {
        statusBar()->showMessage(tr("%1 (the analysis named a table outside its own folder: %2)")
                                     .arg(statusBar()->currentMessage(), outsideTableResolved_));
    }
    ShowMessages(errors, warnings, notes, noteRows);
    UpdateActions();
    if (reanalyse_ && loaded_) {
        reanalyse_ = false;
        Reanalyse();
        return;
    }
    emit workEnded();
}

// Replaces the whole list, with errors first, then warnings, then notes. noteRows runs parallel to
// notes: the note at i belongs to the Cells row noteRows[i], and a note past its end gets -1,
// which means no row.
void StudyWindow::ShowMessages(const QStringList& errors, const QStringList& warnings, const QStringList& notes,
                               const std::vector<int>& noteRows)
{
    messages_->clear();
    for (const QString& text : errors) AddMessage(text, MessageKind::Error);
    for (const QString& text : warnings) AddMessage(text, MessageKind::Warning);
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        AddMessage(notes[i], MessageKind::Note, at < noteRows.size() ? noteRows[at] : -1);
    }
}

void StudyWindow::ShowMessageRow(const QListWidgetItem* item)
{
    const QVariant row = item->data(Qt::UserRole);
    if (row.isValid()) results_->ShowCellsRow(row.toInt());
}

// Appends to the list, which owns the item because it is passed to the item's constructor. A
// message added from outside ShowMessages stays until the next outcome clears the list.
void StudyWindow::AddMessage(const QString& text, MessageKind kind, int row)
{
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    switch (kind) {
    case MessageKind::Error: icon = QStyle::SP_MessageBoxCritical; break;
    case MessageKind::Warning: icon = QStyle::SP_MessageBoxWarning; break;
    case MessageKind::Note: icon = QStyle::SP_MessageBoxInformation; break;
    }
    auto* item = new QListWidgetItem(style()->standardIcon(icon), text, messages_);
    if (row >= 0) {
        item->setData(Qt::UserRole, row);
        item->setToolTip(tr("Double-click to show its row in Cells"));
    }
}

// Has to be called after a reading starts or ends and after the results change, because the
// actions do not follow by themselves. Exports need results to be shown; saving an analysis and
// copying the command need only a loaded table.
void StudyWindow::UpdateActions()
{
    const Analysis& analysis = results_->Shown();
    const bool shown = analysis.figures.size() + analysis.cells.rows.size() > 0 || analysis.ratings;
    exportShownAction_->setEnabled(shown);
    for (QAction* action : exportActions_) action->setEnabled(shown);
    cancelAction_->setEnabled(computation_->Reading());
    copyCommandAction_->setEnabled(loaded_ != nullptr);
    saveAnalysisAction_->setEnabled(loaded_ != nullptr);
}

void StudyWindow::ChooseFile()
{
    QSettings settings;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open a table"), settings.value(kFolderKey).toString(),
                                                      tr("Tables (*.csv *.tsv *.txt *.tab);;All files (*)"));
    // Without a window manager, or after a question, the keyboard would stay with the closed dialog.
    activateWindow();
    if (path.isEmpty()) return;
    settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
    OpenFile(path);
}

void StudyWindow::PasteFromClipboard()
{
    const QString text = QApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        statusBar()->showMessage(tr("The clipboard holds no text to read as a table."), 5000);
        return;
    }
    PasteTable(text);
}

void StudyWindow::CopyCommand()
{
    if (!loaded_) return;
    QStringList problems;
    const EquivalentCommand command = CommandFor(source_, options_->ReadingChoices(problems, false),
                                                 options_->AnalysisChoices(), *loaded_);
    QApplication::clipboard()->setText(QString::fromStdString(command.text));
    statusBar()->showMessage(command.readsStandardInput
                                 ? tr("Copied the command; pasted cells have no file, so it reads the table from its "
                                      "standard input")
                                 : tr("Copied: %1").arg(QString::fromStdString(command.text)),
                             8000);
}

// What is copied depends on the focus and the tab: the messages if their list has the focus, else
// the plot as an image if it is shown, else the tab's text. With nothing to copy, the clipboard
// keeps what it had.
void StudyWindow::CopyToClipboard()
{
    if (messages_->hasFocus()) {
        QStringList texts;
        const QList<QListWidgetItem*> selected = messages_->selectedItems();
        for (int i = 0; i < messages_->count(); ++i) {
            QListWidgetItem* item = messages_->item(i);
            if (selected.isEmpty() || item->isSelected()) texts << item->text();
        }
        if (!texts.isEmpty()) QApplication::clipboard()->setText(texts.join('\n') + '\n');
        return;
    }
    if (results_->PlotShown()) {
        if (results_->ShownFigure()) QApplication::clipboard()->setImage(results_->PlotImage());
        return;
    }
    const QString text = results_->CopiedText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// Returns an empty string when the dialog is cancelled. The folder is remembered under the key
// that opening a table uses, so both kinds of dialog start in the same place.
QString StudyWindow::AskExportPath(const QString& title, const QString& name, const QString& filter)
{
    QSettings settings;
    const QString folder = settings.value(kFolderKey, QDir::homePath()).toString();
    const QString path = QFileDialog::getSaveFileName(this, title, QDir(folder).filePath(name), filter);
    activateWindow();
    if (!path.isEmpty()) settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
    return path;
}

// Calls write with the path in the file system's encoding and turns its failures into messages, so
// callers need only look at the result. FileError and PlotError are caught; an exception of
// another type passes through.
bool StudyWindow::WriteExport(const QString& path, const std::function<void(const std::string&)>& write)
{
    // A table still being read must not be overwritten either, so loading_ is checked beside
    // source_. Pasted cells have no path and match nothing.
    const auto isInput = [&](const Source& source) {
        return !source.path.empty() && SameFile(FileSystemPath(path), source.path);
    };
    if (isInput(source_) || isInput(loading_)) {
        AddMessage(tr("%1 is the table the data come from; it is never written. Choose another name.").arg(path),
                   MessageKind::Error);
        return false;
    }
    try {
        write(FileSystemPath(path));
    } catch (const io::FileError& failed) {
        AddMessage(tr("%1 was not written: %2").arg(path, QString::fromLocal8Bit(std::strerror(failed.systemError()))),
                   MessageKind::Error);
        return false;
    } catch (const plot::PlotError& failed) {
        AddMessage(tr("%1 was not written: %2").arg(path, FromUtf8(failed.what())), MessageKind::Error);
        return false;
    }
    statusBar()->showMessage(tr("Written: %1").arg(path), 5000);
    return true;
}

void StudyWindow::ExportShown()
{
    if (const std::optional<ResultsTabs::Table> table = results_->ShownTable())
        ExportTable(*table);
    else
        ExportPicture();
}

void StudyWindow::ExportTable(ResultsTabs::Table kind)
{
    const Analysis& shown = results_->Shown();
    const std::vector<std::size_t> order = results_->ShownOrder(kind);
    // Made before the dialog opens. The dialog's event loop can let a new analysis in, and the
    // bytes written are those of the table shown when the export was asked for.
    const std::string bytes = ExportBytes(shown, kind, order);
    const QString name = ExportName(kind);
    if (bytes.empty()) {
        statusBar()->showMessage(tr("That table is empty for this data."), 5000);
        return;
    }
    const QString path = AskExportPath(tr("Export a table"), name, tr("CSV tables (*.csv);;All files (*)"));
    if (path.isEmpty()) return;
    if (!WriteExport(path, [&](const std::string& file) { io::WriteFileBytes(file, bytes); })) return;
    // A two-session table's results are written as the terminal tool writes them, row for row.
    if (!order.empty() && !shown.run && !shown.ratings) {
        statusBar()->showMessage(tr("Written: %1, in the table's own order, not the order shown").arg(path), 8000);
    }
}

void StudyWindow::ExportReport()
{
    const Analysis& shown = results_->Shown();
    if (shown.report.empty()) {
        statusBar()->showMessage(tr("There is no report for this data."), 5000);
        return;
    }
    const QString path = AskExportPath(tr("Export the report"), QStringLiteral("report.txt"),
                                       tr("Text (*.txt);;All files (*)"));
    if (path.isEmpty()) return;
    std::string text;
    for (const std::string& line : shown.report) text += line + '\n';
    WriteExport(path, [&](const std::string& file) { io::WriteFileBytes(file, text); });
}

void StudyWindow::ExportPicture()
{
    const std::optional<plot::Figure> figure = results_->ShownFigure();
    if (!figure || !plot::HasData(*figure)) {
        statusBar()->showMessage(tr("There is no picture for this data."), 5000);
        return;
    }
    const QString path = AskExportPath(tr("Export the picture"), QStringLiteral("plot.png"),
                                       tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"));
    if (path.isEmpty()) return;
    const std::optional<plot::Format> format = plot::FormatOf(FileSystemPath(path));
    // A name without a known suffix gets the page of a PNG; WritePlot still receives the name as
    // it was chosen.
    const plot::Page page = plot::PageOf(results_->ShownSetup(), *figure, format.value_or(plot::Format::Png));
    WriteExport(path, [&](const std::string& file) { plot::WritePlot(file, *figure, page.size, page.print); });
}

// Moves the path to the front instead of listing it twice: opening the fifth of eight entries
// again leaves eight, while a ninth file drops the last. Its folder becomes the start of the next
// dialog.
void StudyWindow::AddRecent(const QString& path)
{
    QSettings settings;
    QStringList recent = settings.value(kRecentKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMaxRecent) recent.removeLast();
    settings.setValue(kRecentKey, recent);
    settings.setValue(kFolderKey, QFileInfo(absolute).absolutePath());
}

void StudyWindow::FillRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = QSettings().value(kRecentKey).toStringList();
    for (int i = 0; i < recent.size(); ++i) {
        const QString& path = recent[i];
        // A single & would be taken for a shortcut mark, so R&D.csv goes in as R&&D.csv. The
        // number is filled in first and the path last, so a %1 within a file name is not replaced.
        QAction* action = recentMenu_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QString(path).replace('&', QStringLiteral("&&"))));
        // The lambda holds its own copy of path, since the list is gone by the time an entry is
        // chosen.
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    if (recent.isEmpty()) recentMenu_->addAction(tr("No recent files"))->setEnabled(false);
}

void StudyWindow::About()
{
    QMessageBox::about(this, tr("About sdtstudy"),
                       tr("<h3>sdtstudy %1</h3>"
                          "<p>Signal detection theory for a study's data: each participant's cells, "
                          "the summary and group tests of the indices, the probit mixed model, the ROC "
                          "analysis of confidence ratings, and the pictures.</p>"
                          "<p>The same analyses in a terminal: <tt>sdtreport cells</tt>, "
                          "<tt>sdtreport group</tt>, <tt>sdtreport model</tt> and <tt>sdtreport roc</tt>.</p>")
                           .arg(QString::fromLatin1(kVersion)));
}

// Disconnecting first keeps a field that loses the focus during closing from starting another
// reading. The geometry and the dock layout are saved for the constructor to restore at the next
// start.
void StudyWindow::closeEvent(QCloseEvent* event)
{
    disconnect(options_, nullptr, this, nullptr);
    computation_->Cancel();
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    event->accept();
}

// Qt delivers the drop only where the drag was accepted. The first URL decides, and it must name a
// local file; a web address is not accepted.
void StudyWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) event->acceptProposedAction();
}

void StudyWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // Of several files dropped together, only the first is opened.
    OpenFile(urls.first().toLocalFile());
}

}  // namespace sdt::study_window
