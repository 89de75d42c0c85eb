#pragma once

#include <QUndoCommand>

#include <utility>

namespace sdt::study_window {

// One change of a panel's choices, undone by setting those before it. Where
// `merging` is given (a spin box's steps, say), a run of changes of that
// kind is one change.
template <class Panel, class Choices>
class ChoiceChange : public QUndoCommand {
public:
    ChoiceChange(Panel* panel, Choices before, Choices after, const QString& name, int merging = -1)
        : QUndoCommand(name), panel_(panel), before_(std::move(before)), after_(std::move(after)), merging_(merging)
    {
    }
    void undo() override { panel_->SetChoices(before_); }
    void redo() override
    {
        // Pushed once the change is made.
        if (std::exchange(made_, true)) panel_->SetChoices(after_);
    }
    int id() const override { return merging_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        after_ = static_cast<const ChoiceChange*>(other)->after_;
        setObsolete(after_ == before_);
        return true;
    }

private:
    Panel* panel_;
    Choices before_, after_;
    int merging_;
    bool made_ = false;
};

}  // namespace sdt::study_window
