#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "study_window/panel_choices.h"
#include "study_window/results_tabs.h"
#include "study_window/study_data.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QTimer;
class QToolButton;
class QUndoStack;

namespace sdt::study_window {

class Computation;
class OptionsPanel;

// The study window: a table in, its cells, summary, tests and pictures out.
class StudyWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StudyWindow(QWidget* parent = nullptr);
    ~StudyWindow() override;

    // A table, or an analysis saved from the window (*.sdtstudy).
    void OpenFile(const QString& path);
    // The table and every choice; false, with the reason in the messages, where it cannot be written.
    bool SaveAnalysis(const QString& path);
    void PasteTable(const QString& text);
    // Whether a reading or an analysis is running or about to start.
    bool Busy() const;

signals:
    // Each time a reading or an analysis has ended, shown or not.
    void workEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateDocks();
    QWidget* CreateWelcome();
    void OpenExample();
    void FitOnScreen();
    void Load(Source source);
    void Reread();
    void Reanalyse();
    void ShowOutcome(Finished& outcome);
    void ShowProgress();
    void CancelLoading();
    void ChooseFile();
    void PasteFromClipboard();
    void CopyToClipboard();
    void CopyCommand();
    void OpenAnalysis(const QString& path);
    void ChooseAnalysisToOpen();
    void ChooseAnalysisToSave();
    void ExportShown();
    void ExportTable(ResultsTabs::Table table);
    void ExportReport();
    void ExportPicture();
    bool WriteExport(const QString& path, const std::function<void(const std::string&)>& write);
    QString AskExportPath(const QString& title, const QString& name, const QString& filter);
    void AddRecent(const QString& path);
    void FillRecentMenu();
    // A note of a cell shows its row of Cells when double-clicked.
    void ShowMessages(const QStringList& errors, const QStringList& warnings, const QStringList& notes,
                      const std::vector<int>& noteRows = {});
    void ShowMessageRow(const QListWidgetItem* item);
    enum class MessageKind { Error, Warning, Note };
    void AddMessage(const QString& text, MessageKind kind, int row = -1);
    void HideProgress();
    void UpdateActions();
    void About();
    static QString SourceName(const Source& source);

    OptionsPanel* options_;
    ResultsTabs* results_;
    QStackedWidget* centre_;  // the welcome page until a table is read, then the results
    QListWidget* messages_;
    Computation* computation_;
    QProgressBar* progressBar_;
    QToolButton* cancelButton_;
    QTimer* progressTimer_;
    QTimer* analysisDelay_;
    QMenu* recentMenu_;
    QAction* exportShownAction_;
    QList<QAction*> exportActions_;
    QAction* cancelAction_;
    QAction* copyCommandAction_;
    QAction* saveAnalysisAction_;
    QUndoStack* history_;

    Source source_;   // what the tabs show, or what failed to be read
    Source loading_;  // what is being read
    std::shared_ptr<const Loaded> loaded_;
    bool newTable_ = false;       // the reading running is of a new source
    bool reanalyse_ = false;      // the analysis options changed while reading
    QStringList optionProblems_;  // of the reading running
    // An analysis opened: its choices, set once its table's columns are known.
    std::optional<PanelChoices> openedChoices_;
    // The table an opened analysis named outside its own folder, and where it
    // resolves to: said with the outcome, as the file may have come from anyone.
    std::string outsideTable_;
    QString outsideTableResolved_;
};

}  // namespace sdt::study_window
