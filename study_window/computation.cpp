/*
 * Runs Compute on Qt's thread pool, with `running_` marking the one run whose outcome still
 * counts; `running_` and `progress_` are set and cleared together.
 */
#include "study_window/computation.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace sdt::study_window {

Computation::~Computation()
{
    // A run left going would only hold the thread pool, which outlives the window.
    Cancel();
}

void Computation::Start(Request request)
{
    Cancel();
    // Shared with the worker, which can still read the flag after `progress_` is reset.
    auto progress = std::make_shared<Progress>();
    auto* watcher = new QFutureWatcher<Finished>(this);
    reading_ = !request.alreadyRead;
    running_ = watcher;
    progress_ = progress;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (watcher != running_) return;  // cancelled or replaced: its outcome is stale
        running_ = nullptr;
        progress_.reset();
        Finished outcome = watcher->future().takeResult();
        emit finished(outcome);
    });
    // Set after the connection, so that even a run that ends at once is announced.
    watcher->setFuture(QtConcurrent::run(
        [request = std::move(request), progress]() -> Finished { return Compute(request, *progress); }));
}

void Computation::Cancel()
{
    if (!running_) return;
    // Only asks the run to stop; its watcher stays until the run ends, then deletes itself.
    progress_->cancel = true;
    running_ = nullptr;
    progress_.reset();
}

double Computation::Fraction() const
{
    // A total of 0 is a size not known yet, and must not divide.
    if (!progress_ || progress_->total == 0) return -1;
    return std::min(1.0, static_cast<double>(progress_->done) / static_cast<double>(progress_->total));
}

}  // namespace sdt::study_window
