#pragma once

#include <QTabWidget>

#include <optional>
#include <vector>

#include "plot/page.h"
#include "study_window/study_data.h"

class QComboBox;
class QPlainTextEdit;
class QTableView;

namespace sdt::study_window {

class PlotView;
class FieldTableModel;
class FigurePanel;
class ModelTab;
class RatingsTab;

// The tabs of results: Cells, Summary, Tests (the report above the tests
// table), Plot and Model; or, for a rating study, Plot and Ratings.
class ResultsTabs : public QTabWidget {
    Q_OBJECT
public:
    using Table = TableKind;

    explicit ResultsTabs(QWidget* parent = nullptr);

    // Shows an analysis, keeping the tab, the sort and the figure chosen.
    void Show(Analysis analysis, bool studyTable);
    void Clear();

    // What Copy takes from the tab shown: the selected cells, or the whole
    // table with its header, as tab-separated rows; the report's selection or
    // the whole report. Empty where there is nothing.
    QString CopiedText() const;
    // The table the tab shows, where it shows one.
    std::optional<Table> ShownTable() const;
    // The table's own rows in the order its view shows them; empty where
    // the view is not sorted.
    std::vector<std::size_t> ShownOrder(Table table) const;
    // Shows the Cells tab with the table's own row selected, wherever a sort put it.
    void ShowCellsRow(int row);
    // Shows the next enabled tab (step 1) or the one before (step -1).
    void StepTab(int step);
    bool PlotShown() const;
    // The figure the Plot tab draws, with the figure panel's words, names and intervals.
    std::optional<plot::Figure> ShownFigure() const;
    // The picture asked for in the figure panel: its size and type.
    plot::PictureSetup ShownSetup() const;
    FigurePanel* Figure() const { return figurePanel_; }
    QImage PlotImage() const;
    const Analysis& Shown() const { return analysis_; }
    // Significant digits of every table's numbers.
    void SetDigits(int digits);
    ModelTab* Model() const { return model_; }
    RatingsTab* Ratings() const { return ratings_; }

private:
    void ShowFigure();

    FieldTableModel* cellsModel_;
    FieldTableModel* summaryModel_;
    FieldTableModel* testsModel_;
    QTableView* cellsView_;
    QTableView* summaryView_;
    QTableView* testsView_;
    QPlainTextEdit* report_;
    QWidget* testsPage_;
    QWidget* plotPage_;
    QComboBox* figureBox_;
    PlotView* plot_;
    FigurePanel* figurePanel_;
    ModelTab* model_;
    RatingsTab* ratings_;
    Analysis analysis_;
};

}  // namespace sdt::study_window
