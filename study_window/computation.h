#pragma once

#include <QFutureWatcher>
#include <QObject>

#include <memory>

#include "study_window/study_data.h"

namespace sdt::study_window {

// Runs one request at a time off the window's thread; a new request cancels
// the one running, whose outcome is never shown.
class Computation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Computation() override;

    void Start(Request request);
    void Cancel();
    bool Running() const { return running_ != nullptr; }
    bool Reading() const { return running_ && reading_; }
    // How much of the source is read, from 0 to 1; negative where unknown.
    double Fraction() const;

signals:
    // The receiver may take the outcome's parts: nothing else sees it.
    void finished(sdt::study_window::Finished& outcome);

private:
    QFutureWatcher<Finished>* running_ = nullptr;  // deletes itself once its run ends
    std::shared_ptr<Progress> progress_;
    bool reading_ = false;
};

}  // namespace sdt::study_window
