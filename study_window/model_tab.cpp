/*
 * Fits a probit mixed model on a pool thread and shows its report and fixed effects, so that the
 * window stays usable meanwhile. SetStudy hands in the trials, Fit starts a task whose outcome
 * comes back through a QFutureWatcher, and Show puts that outcome on the page. A non-null watcher_
 * is what counts as a running fit: UpdateControls derives the buttons from it and has to follow
 * each change of it. Cancel does not wait but lets go of the watcher, so a new fit can start while
 * the old thread winds down.
 */
#include "study_window/model_tab.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "study_window/table_model.h"
#include "study_window/wheel_filter.h"

namespace sdt::study_window {

ModelTab::ModelTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    auto* randomLabel = new QLabel(tr("&Random effects:"), this);
    random_ = new QComboBox(this);
    random_->setObjectName("model-random");
    TakeWheelOnlyWithFocus(random_);
    // Each item carries its enum value as data, which Fit casts back; the order of the items and
    // their translated texts can change without touching the request.
    random_->addItem(tr("Criterion and sensitivity, correlated"), static_cast<int>(model::RandomEffects::Correlated));
    random_->addItem(tr("Criterion and sensitivity, uncorrelated"),
                     static_cast<int>(model::RandomEffects::Uncorrelated));
    random_->addItem(tr("Criterion only"), static_cast<int>(model::RandomEffects::Intercept));
    randomLabel->setBuddy(random_);
    fit_ = new QPushButton(tr("F&it"), this);
    fit_->setObjectName("model-fit");
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName("model-cancel");
    busy_ = new QProgressBar(this);
    busy_->setRange(0, 0);  // a fit cannot say how far it has come
    busy_->setMaximumWidth(160);
    status_ = new QLabel(this);
    status_->setObjectName("model-status");
    // A long status must not widen the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    controls->addWidget(randomLabel);
    controls->addWidget(random_);
    controls->addWidget(fit_);
    controls->addWidget(cancel_);
    controls->addWidget(busy_);
    controls->addWidget(status_, 1);
    layout->addLayout(controls);

    auto* split = new QSplitter(Qt::Vertical, this);
    report_ = new QPlainTextEdit(split);
    report_->setObjectName("model-report");
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    fixedModel_ = new FieldTableModel(this);
    fixedView_ = NewTableView(fixedModel_, "model-fixed", split);
    split->setStretchFactor(0, 3);
    layout->addWidget(split, 1);

    connect(fit_, &QPushButton::clicked, this, &ModelTab::Fit);
    connect(cancel_, &QPushButton::clicked, this, &ModelTab::Cancel);
    // With no study and no fit yet, this greys out Fit and Cancel and hides the busy bar.
    UpdateControls();
}

ModelTab::~ModelTab()
{
    // The fit holds its own copy of the study; it only needs telling to stop.
    if (stop_) stop_->store(true);
    // A fit cancelled earlier has left watcher_ null and is not waited for; it ends by itself on
    // the shared pointers it holds.
    if (watcher_) watcher_->waitForFinished();
}

void ModelTab::SetStudy(std::shared_ptr<const runs::GroupRun> study, long double level)
{
    // First, so that a fit of the former study cannot deliver its outcome under the new one. The
    // status it leaves is overwritten below.
    Cancel();
    study_ = std::move(study);
    level_ = level;
    // An empty outcome clears the report and the table but leaves the status alone, so the status
    // is set after it.
    Show({});
    status_->setText(study_ ? tr("Fit to see the probit mixed model of these trials.") : QString());
    UpdateControls();
}

void ModelTab::Fit()
{
    if (!study_ || watcher_) return;
    runs::ModelRequest request;
    request.fit.random = static_cast<model::RandomEffects>(random_->currentData().toInt());
    request.level = level_;
    request.words = ReportWordsOfTheWindow();
    // A new switch for each fit: a cancelled one may still be running, and setting its switch back
    // to false would let it go on.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    // A bare pointer, good only while the switch lives; the task therefore captures the shared
    // pointer beside the request.
    request.fit.stop = stop_.get();
    // The fit keeps the study and its stop switch alive however the tab changes.
    auto study = study_;
    auto stop = stop_;
    watcher_ = new QFutureWatcher<Outcome>(this);
    // Connected before setFuture, so that a fit ending at once is still heard. The handler runs on
    // the window's thread, where the watcher lives.
    connect(watcher_, &QFutureWatcher<Outcome>::finished, this, [this, watcher = watcher_, stop] {
        Outcome outcome = watcher->result();
        // Not a plain delete, since this runs inside the watcher's own signal.
        watcher->deleteLater();
        if (watcher_ == watcher) watcher_ = nullptr;
        if (stop->load()) {
            status_->setText(tr("The fit was cancelled."));
        } else {
            Show(std::move(outcome));
        }
        UpdateControls();
    });
    // Thrown from the thread, a failure would reach the event loop and end the window.
    watcher_->setFuture(QtConcurrent::run([study, stop, request]() -> Outcome {
        try {
            auto run = std::make_shared<runs::ModelRun>(runs::RunModel(study->study.cells, request));
            const table::OutputTable fixed = run->FixedTable();
            // The rows are prepared here on the thread too, which leaves the window only the
            // showing.
            return {run, {fixed.columns, table::AllRows(fixed), study->study.cells.dialect.decimal}, std::nullopt};
        } catch (const std::bad_alloc&) {
            // bad_alloc is itself a std::exception, so its handler must come first to have words
            // of its own.
            return {nullptr, {}, tr("out of memory")};
        } catch (const std::exception& failed) {
            return {nullptr, {}, QString::fromStdString(failed.what())};
        }
    }));
    status_->setText(tr("Fitting..."));
    UpdateControls();
}

void ModelTab::Cancel()
{
    if (!watcher_) return;
    stop_->store(true);
    // The thread stops at its next evaluation; its outcome is dropped.
    disconnect(watcher_, nullptr, this, nullptr);
    // With the tab's handler disconnected, nothing else would delete the watcher before the tab
    // goes; now it deletes itself when the thread ends.
    connect(watcher_, &QFutureWatcher<Outcome>::finished, watcher_, &QObject::deleteLater);
    watcher_ = nullptr;
    status_->setText(tr("The fit was cancelled."));
    UpdateControls();
}

void ModelTab::Show(Outcome outcome)
{
    // The model is handed a pointer into shown_, so it must let go before shown_ is overwritten
    // and take the new table afterwards.
    fixedModel_->SetTable(nullptr);
    shown_ = std::move(outcome);
    fixedModel_->SetTable(shown_.run ? &shown_.fixed : nullptr, study::Correction::None, level_);
    fixedView_->resizeColumnsToContents();
    QString text;
    if (shown_.run) {
        for (const std::string& line : shown_.run->report) text += QString::fromStdString(line) + '\n';
    }
    report_->setPlainText(text);
    if (shown_.failed) status_->setText(tr("The model could not be fitted: %1").arg(*shown_.failed));
    if (!shown_.run) return;
    // A run can come back with a problem instead of a fit; the return below keeps the convergence
    // check away from such a run.
    if (const auto& problem = shown_.run->problem) {
        switch (problem->kind) {
        case runs::ModelProblemKind::NoTrials: status_->setText(tr("There are no trials to fit.")); break;
        case runs::ModelProblemKind::EmptyCell:
            status_->setText(
                problem->group.empty()
                    ? tr("The condition %1 has no signal or no noise trials: the model needs both in every condition.")
                          .arg(QString::fromStdString(problem->condition))
                    : tr("The condition %1 of the group %2 has no signal or no noise trials: the model needs both in "
                         "every condition of every group.")
                          .arg(QString::fromStdString(problem->condition), QString::fromStdString(problem->group)));
            break;
        case runs::ModelProblemKind::TooManyParameters:
            status_->setText(tr("The model of a d' and a c for every cell has %1 parameters, more than the %2 that "
                                "can be fitted: use fewer conditions or groups.")
                                 .arg(problem->parameters)
                                 .arg(problem->limit));
            break;
        }
        return;
    }
    if (!shown_.run->analysis.fit.Converged()) {
        status_->setText(tr("Not converged: see the report."));
    } else {
        status_->setText(shown_.run->Complete() ? tr("Converged.")
                                                : tr("Converged, but a limit stopped some tests: see the report."));
    }
}

QString ModelTab::ReportText() const { return report_->toPlainText(); }

void ModelTab::SetDigits(int digits)
{
    fixedModel_->SetDigits(digits);
    fixedView_->resizeColumnsToContents();
}

void ModelTab::UpdateControls()
{
    // A running fit has already taken its random effects into the request, so the box is locked
    // until it ends.
    fit_->setEnabled(study_ && !watcher_);
    random_->setEnabled(!watcher_);
    cancel_->setEnabled(watcher_ != nullptr);
    busy_->setVisible(watcher_ != nullptr);
}

}  // namespace sdt::study_window
