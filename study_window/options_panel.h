#pragma once

#include <QWidget>

#include <array>

#include "study_window/panel_choices.h"
#include "study_window/study_data.h"

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QVBoxLayout;
class QLineEdit;
class QListWidget;
class QUndoStack;

namespace sdt::study_window {

// The column panel and the options: which column plays which role, the
// values, the rows kept, and how the analysis is made.
class OptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit OptionsPanel(QWidget* parent = nullptr);

    // Lists a table's columns, showing the roles found. A new table starts
    // from the found roles, layout, separator and decimal mark; the same table
    // read again keeps the user's choices.
    void ShowColumns(const Loaded& loaded, bool newTable);

    // The options as chosen; a text the panel cannot read is named in problems.
    // A new table is read with its roles, layout, separator, decimal mark,
    // rows and levels' order found afresh, as ShowColumns will then show
    // them: another table's columns and levels may not exist.
    ReadOptions ReadingChoices(QStringList& problems, bool newTable) const;
    AnalysisOptions AnalysisChoices() const;

    // Every choice as it stands; and every choice set at once, followed by
    // one readingChanged or analysisChanged as the change needs. A column the
    // table does not have is left to the header, and named in `absent`.
    PanelChoices Choices() const;
    void SetChoices(const PanelChoices& choices, QStringList* absent = nullptr);
    // Each change the user makes goes onto the history, to be undone; a new
    // table starts a history of its own.
    void SetHistory(QUndoStack* history);

signals:
    void readingChanged();   // the table must be read again
    void analysisChanged();  // the table read can be analysed again

private:
    void AddColumnsBox(QVBoxLayout* layout);
    void AddValuesBox(QVBoxLayout* layout);
    void AddAnalysisBox(QVBoxLayout* layout);
    QComboBox* AddCombo(QFormLayout* form, const QString& name, const QString& label, const QString& tip,
                        void (OptionsPanel::*changed)());
    void ShowIndexTips();
    void Record();
    QString ChangeName(const PanelChoices& before, const PanelChoices& after) const;

    std::array<QComboBox*, runs::kRoleCount> roleBoxes_{};
    QComboBox* layoutBox_ = nullptr;
    QComboBox* delimiterBox_ = nullptr;
    QComboBox* decimalBox_ = nullptr;
    QLineEdit* signalEdit_ = nullptr;
    QLineEdit* noiseEdit_ = nullptr;
    QLineEdit* yesEdit_ = nullptr;
    QLineEdit* noEdit_ = nullptr;
    QLineEdit* ratingOrderEdit_ = nullptr;
    QLineEdit* conditionOrderEdit_ = nullptr;
    QLineEdit* groupOrderEdit_ = nullptr;
    QComboBox* missingBox_ = nullptr;
    QLineEdit* whereEdit_ = nullptr;
    QComboBox* correctionBox_ = nullptr;
    QDoubleSpinBox* levelBox_ = nullptr;
    QListWidget* indexList_ = nullptr;
    QComboBox* plottedBox_ = nullptr;
    QUndoStack* history_ = nullptr;
    PanelChoices recorded_;  // the choices as the history last saw them
};

}  // namespace sdt::study_window
