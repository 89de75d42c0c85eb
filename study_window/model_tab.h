#pragma once

#include <QFutureWatcher>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

#include "runs/group_run.h"
#include "runs/model_run.h"
#include "study_window/study_data.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace sdt::study_window {

class FieldTableModel;

// The probit mixed model of the study shown: fitted when asked (it takes
// seconds), off the window's thread, with a Cancel; its report above its
// fixed effects.
class ModelTab : public QWidget {
    Q_OBJECT
public:
    explicit ModelTab(QWidget* parent = nullptr);
    ~ModelTab() override;

    // The study whose trials Fit fits; null: none (a two-session table).
    // A new study clears the model of the last.
    void SetStudy(std::shared_ptr<const runs::GroupRun> study, long double level);
    void Fit();
    void Cancel();
    bool Fitting() const { return watcher_ != nullptr; }
    QString ReportText() const;
    void SetDigits(int digits);

private:
    struct Outcome {
        std::shared_ptr<const runs::ModelRun> run;
        ShownTable fixed;
        std::optional<QString> failed;  // a fault of ours: said, and the window goes on
    };
    void Show(Outcome outcome);
    void UpdateControls();

    std::shared_ptr<const runs::GroupRun> study_;
    long double level_ = 0.95L;
    QComboBox* random_;
    QPushButton* fit_;
    QPushButton* cancel_;
    QProgressBar* busy_;
    QLabel* status_;
    QPlainTextEdit* report_;
    QTableView* fixedView_;
    FieldTableModel* fixedModel_;
    Outcome shown_;
    QFutureWatcher<Outcome>* watcher_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace sdt::study_window
