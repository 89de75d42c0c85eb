/*
 * Shows one analysis over six tabs: tables, a text report, figures, a model and ratings. Show
 * moves the analysis into analysis_, and the table models, the figures and the two sub-tabs are
 * all filled from that single copy, so the models have to let go of it before it is replaced. A
 * change in the figure box or the figure panel leads to ShowFigure, which builds the figure anew
 * from the stored one and the current choices. Copying, the order of rows and the picture are
 * worked out on request from what is on screen at that moment.
 */
#include "study_window/results_tabs.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "plot/render.h"
#include "plot/study_figures.h"
#include "study_window/figure_panel.h"
#include "study_window/figure_words.h"
#include "study_window/model_tab.h"
#include "study_window/plot_view.h"
#include "study_window/ratings_tab.h"
#include "study_window/table_model.h"
#include "study_window/wheel_filter.h"

namespace sdt::study_window {

namespace {

// The lambda is compiled for each kind of figure in the variant, so a new kind needs a title of
// the same type or this doesn't compile.
std::string TitleOf(const plot::Figure& figure)
{
    return std::visit([](const auto& f) { return f.title; }, figure);
}

// The selected cells in the order the view shows them, with the header
// where whole columns are selected; the whole table where nothing is. The
// texts are the exports' own, unrounded, for a spreadsheet to take.
TextTable SelectedRows(const QTableView* view)
{
    const QAbstractItemModel* model = view->model();
    QModelIndexList selected = view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
    // Sets put the rows and columns in ascending order and drop repeats, whatever order the cells
    // were picked in.
    std::set<int> rows, columns;
    for (const QModelIndex& index : selected) {
        rows.insert(index.row());
        columns.insert(index.column());
    }
    if (selected.isEmpty()) {
        for (int r = 0; r < model->rowCount(); ++r) rows.insert(r);
        for (int c = 0; c < model->columnCount(); ++c) columns.insert(c);
    }
    // The rows and columns alone describe a full grid, so the picked cells are kept as pairs too.
    // Picking (0, 1) and (2, 3) gives rows 0 and 2 by columns 1 and 3: four places, of which the
    // two that weren't picked are written empty to keep the columns aligned.
    std::set<std::pair<int, int>> chosen;
    for (const QModelIndex& index : selected) chosen.insert({index.row(), index.column()});
    // True when every row has at least one picked cell, and also when nothing is picked, since all
    // the rows were put in above. In a table of one row, a single cell therefore brings its
    // header.
    const bool whole = static_cast<int>(rows.size()) == model->rowCount();
    TextTable table;
    if (whole) {
        std::vector<std::string>& header = table.emplace_back();
        for (int c : columns) {
            header.push_back(
                model->headerData(c, Qt::Horizontal, FieldTableModel::kExactRole).toString().toStdString());
        }
    }
    for (int r : rows) {
        std::vector<std::string>& row = table.emplace_back();
        for (int c : columns) {
            const bool taken = selected.isEmpty() || chosen.count({r, c});
            row.push_back(taken ? model->index(r, c).data(FieldTableModel::kExactRole).toString().toStdString()
                                : std::string());
        }
    }
    return table;
}

}  // namespace

ResultsTabs::ResultsTabs(QWidget* parent) : QTabWidget(parent)
{
    cellsModel_ = new FieldTableModel(this);
    summaryModel_ = new FieldTableModel(this);
    testsModel_ = new FieldTableModel(this);
    // ShowCellsRow casts this view's model to QSortFilterProxyModel without a check, so
    // NewTableView has to keep such a proxy between the view and cellsModel_.
    cellsView_ = NewTableView(cellsModel_, "cells", this);
    addTab(cellsView_, tr("&Cells"));
    summaryView_ = NewTableView(summaryModel_, "summary", this);
    addTab(summaryView_, tr("&Summary"));

    testsPage_ = new QSplitter(Qt::Vertical, this);
    report_ = new QPlainTextEdit(testsPage_);
    report_->setObjectName("report");
    report_->setReadOnly(true);
    // A long line wraps rather than hide its end past the pane's edge.
    report_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    testsView_ = NewTableView(testsModel_, "tests", this);
    // A splitter takes in a widget that becomes its child, in order of arrival: the report is at 0
    // and the table at 1, the indexes that the stretch factors use.
    testsView_->setParent(testsPage_);
    static_cast<QSplitter*>(testsPage_)->setStretchFactor(0, 3);
    static_cast<QSplitter*>(testsPage_)->setStretchFactor(1, 2);
    addTab(testsPage_, tr("&Tests"));

    plotPage_ = new QWidget(this);
    auto* plotLayout = new QVBoxLayout(plotPage_);
    figureBox_ = new QComboBox(plotPage_);
    figureBox_->setObjectName("figure");
    TakeWheelOnlyWithFocus(figureBox_);
    auto* label = new QLabel(tr("Fi&gure:"), plotPage_);
    label->setBuddy(figureBox_);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(label);
    chooser->addWidget(figureBox_, 1);
    plotLayout->addLayout(chooser);
    auto* plotSplit = new QSplitter(Qt::Horizontal, plotPage_);
    plot_ = new PlotView(plotSplit);
    plot_->setObjectName("plot");
    // Made without a parent, as setWidget below hands it to the scroll area, which then owns it.
    figurePanel_ = new FigurePanel;
    auto* figureScroll = new QScrollArea(plotSplit);
    figureScroll->setWidget(figurePanel_);
    figureScroll->setWidgetResizable(true);
    figureScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    figureScroll->setMaximumWidth(340);
    // Extra width goes to the plot; the panel keeps its own, up to the maximum set above.
    plotSplit->setStretchFactor(0, 1);
    plotSplit->setStretchFactor(1, 0);
    plotLayout->addWidget(plotSplit, 1);
    // Adding a first item to an empty box changes its index and would call ShowFigure, which is
    // why Show blocks the box's signals while it fills it.
    connect(figureBox_, &QComboBox::currentIndexChanged, this, &ResultsTabs::ShowFigure);
    connect(figurePanel_, &FigurePanel::changed, this, &ResultsTabs::ShowFigure);
    addTab(plotPage_, tr("&Plot"));
    model_ = new ModelTab(this);
    addTab(model_, tr("Mo&del"));
    ratings_ = new RatingsTab(this);
    ratings_->setObjectName("ratings");
    addTab(ratings_, tr("Rati&ngs"));
}

// The order matters throughout: the models are detached, the analysis is replaced, the models are
// attached again, the tabs are switched and enabled, and the figure is drawn last.
void ResultsTabs::Show(Analysis analysis, bool studyTable)
{
    // The models hold pointers into analysis_. Without this they could read tables that the
    // assignment below is replacing.
    for (FieldTableModel* model : {cellsModel_, summaryModel_, testsModel_}) model->SetTable(nullptr);
    analysis_ = std::move(analysis);
    cellsModel_->SetTable(&analysis_.cells, analysis_.correction, analysis_.level);
    summaryModel_->SetTable(&analysis_.summary, study::Correction::None, analysis_.level);
    testsModel_->SetTable(&analysis_.tests, study::Correction::None, analysis_.level);
    for (QTableView* view : {cellsView_, summaryView_, testsView_}) view->resizeColumnsToContents();
    QString report;
    for (const std::string& line : analysis_.report) report += QString::fromStdString(line) + '\n';
    report_->setPlainText(report);
    // A rating study is analysed in its own tab; back from it, the cells. The
    // tab is chosen before others are disabled, which would move it on.
    const bool rated = analysis_.ratings != nullptr;
    const QWidget* before = currentWidget();
    setTabEnabled(indexOf(rated ? static_cast<QWidget*>(ratings_) : cellsView_), true);
    // Someone looking at the plot stays there when a rating study arrives; from any other tab the
    // ratings come forward.
    if (rated && before != plotPage_) setCurrentWidget(ratings_);
    if (!rated && before == ratings_) setCurrentWidget(cellsView_);
    setTabEnabled(indexOf(cellsView_), !rated);
    setTabEnabled(indexOf(summaryView_), !studyTable && !rated);
    setTabEnabled(indexOf(testsPage_), !studyTable && !rated);
    // The model tab depends on there being a run, whatever the kind of study.
    setTabEnabled(indexOf(model_), analysis_.run != nullptr);
    setTabEnabled(indexOf(ratings_), rated);
    model_->SetStudy(analysis_.run, analysis_.level);
    ratings_->Show(analysis_);
    // Read before clear(), which sets the index to -1, so that a new analysis keeps the figure in
    // the same place on the list.
    const int chosen = figureBox_->currentIndex();
    // Holds until the function returns, so clearing and filling the box draws nothing and the
    // direct call at the end draws once.
    QSignalBlocker quiet(figureBox_);
    figureBox_->clear();
    for (const plot::Figure& figure : analysis_.figures) figureBox_->addItem(QString::fromStdString(TitleOf(figure)));
    // With the fifth figure chosen before (4) and three figures now, this gives 2; with none
    // chosen (-1) it gives 0. The test for an empty box is needed because std::clamp is undefined
    // when its upper limit, here -1, is below the lower.
    if (figureBox_->count() > 0) figureBox_->setCurrentIndex(std::clamp(chosen, 0, figureBox_->count() - 1));
    ShowFigure();
}

// An empty analysis takes the same path as a full one, so the tables, tabs and figure are reset
// together.
void ResultsTabs::Clear() { Show({}, false); }

void ResultsTabs::SetDigits(int digits)
{
    for (FieldTableModel* model : {cellsModel_, summaryModel_, testsModel_}) model->SetDigits(digits);
    model_->SetDigits(digits);
    ratings_->SetDigits(digits);
    // Fewer or more digits change the width of the texts, so the columns are measured after all
    // the models have the new number.
    for (QTableView* view : {cellsView_, summaryView_, testsView_, ratings_->TableView()})
        view->resizeColumnsToContents();
}

void ResultsTabs::ShowFigure()
{
    const std::optional<plot::Figure> figure = ShownFigure();
    // The choice of intervals applies to a figure of conditions that has a run behind it, the same
    // two conditions under which ShownFigure computes the figure again.
    figurePanel_->OfferIntervals(figure && std::holds_alternative<plot::ConditionsFigure>(*figure) && analysis_.run);
    plot_->SetFigure(figure, ShownSetup());
}

// Keyboard focus decides between a report and a table on the same tab. The default differs: the
// Tests tab gives its report unless the table has the focus, the Ratings tab its table unless the
// report has it. In a report the selection is taken, or the whole text without one.
QString ResultsTabs::CopiedText() const
{
    const QWidget* page = currentWidget();
    if (page == ratings_ && ratings_->Report()->hasFocus()) {
        QString selected = ratings_->Report()->textCursor().selectedText();
        return selected.isEmpty() ? ratings_->Report()->toPlainText() : selected.replace(QChar(0x2029), '\n');
    }
    if (page == testsPage_ && !testsView_->hasFocus()) {
        QString selected = report_->textCursor().selectedText();
        // The cursor gives a paragraph break as U+2029.
        return selected.isEmpty() ? report_->toPlainText() : selected.replace(QChar(0x2029), '\n');
    }
    const QTableView* view = page == cellsView_     ? cellsView_
                             : page == summaryView_ ? summaryView_
                             : page == testsPage_   ? testsView_
                             : page == ratings_     ? ratings_->TableView()
                                                    : nullptr;
    // The plot and model tabs have no view here and give an empty text, as does a table without
    // rows, which would otherwise be copied as a header alone.
    if (!view || view->model()->rowCount() == 0) return {};
    return QString::fromStdString(TabSeparated(SelectedRows(view)));
}

std::optional<ResultsTabs::Table> ResultsTabs::ShownTable() const
{
    const QWidget* page = currentWidget();
    if (page == cellsView_) return Table::Cells;
    if (page == summaryView_) return Table::Summary;
    if (page == testsPage_) return Table::Tests;
    if (page == ratings_) return ratings_->ShownTable();
    return std::nullopt;
}

// Entry i is the row of the stored table that stands at place i on screen: values 3, 1, 2 sorted
// upwards give 1, 2, 0. An empty list means that the stored order holds, or that the table asked
// for isn't in a view.
std::vector<std::size_t> ResultsTabs::ShownOrder(Table table) const
{
    const QTableView* view = nullptr;
    switch (table) {
    case Table::Cells: view = cellsView_; break;
    case Table::Summary: view = summaryView_; break;
    case Table::Tests: view = testsView_; break;
    case Table::RatingPoints:
    case Table::RatingRoc:
    case Table::RatingFits:
    case Table::RatingMeta:
        // The four rating tables share one view, so its order belongs only to the one it shows
        // now.
        if (ratings_->ShownTable() == table) view = ratings_->TableView();
        break;
    }
    const auto* sorted = view ? qobject_cast<const QSortFilterProxyModel*>(view->model()) : nullptr;
    std::vector<std::size_t> order;
    // A proxy's sort column is -1 until the table is sorted.
    if (!sorted || sorted->sortColumn() < 0) return order;
    for (int row = 0; row < sorted->rowCount(); ++row)
        order.push_back(static_cast<std::size_t>(sorted->mapToSource(sorted->index(row, 0)).row()));
    return order;
}

void ResultsTabs::ShowCellsRow(int row)
{
    // The row is one of the stored table, not a place on screen, so it is checked against
    // cellsModel_ and mapped through the proxy below before it is selected.
    if (!isTabEnabled(indexOf(cellsView_)) || row < 0 || row >= cellsModel_->rowCount()) return;
    setCurrentWidget(cellsView_);
    const auto* sorted = static_cast<const QSortFilterProxyModel*>(cellsView_->model());
    const QModelIndex shown = sorted->mapFromSource(cellsModel_->index(row, 0));
    // The row alone, whatever keys are held.
    cellsView_->selectionModel()->setCurrentIndex(shown,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    cellsView_->scrollTo(shown);
    cellsView_->setFocus();
}

void ResultsTabs::StepTab(int step)
{
    for (int i = 1; i < count(); ++i) {
        // The remainder of a negative number is negative in C++, so count() is added before the
        // second one. Of six tabs, a step of -1 from tab 0 gives -1, then 5, the last. Disabled
        // tabs are passed over by going on to the next multiple of the step, and if no other is
        // enabled the current tab stays.
        const int at = ((currentIndex() + step * i) % count() + count()) % count();
        if (isTabEnabled(at)) {
            setCurrentIndex(at);
            return;
        }
    }
}

bool ResultsTabs::PlotShown() const { return currentWidget() == plotPage_; }

std::optional<plot::Figure> ResultsTabs::ShownFigure() const
{
    const int index = figureBox_->currentIndex();
    if (index < 0 || index >= static_cast<int>(analysis_.figures.size())) return std::nullopt;
    // A copy, so the changes below leave the stored figure as it was and the next choice starts
    // from it again.
    plot::Figure figure = analysis_.figures[static_cast<std::size_t>(index)];
    const FigureChoices choices = figurePanel_->Choices();
    // Other intervals can't be had by restyling, since they are different numbers; the figure is
    // computed again from the run.
    if (choices.intervals && analysis_.run && std::holds_alternative<plot::ConditionsFigure>(figure)) {
        figure = plot::ConditionsOf(analysis_.run->study, analysis_.run->Drawn(), analysis_.level, *choices.intervals,
                                    FigureWordsOfTheWindow());
    }
    // The appearance goes on last so that it also covers a figure that has just been computed
    // again.
    plot::Appearance appearance = SetupOf(choices).appearance;
    appearance.names = figurePanel_->Names();
    return plot::Styled(std::move(figure), appearance);
}

plot::PictureSetup ResultsTabs::ShownSetup() const { return SetupOf(figurePanel_->Choices()); }

QImage ResultsTabs::PlotImage() const
{
    const plot::PictureSetup setup = ShownSetup();
    const std::optional<plot::Figure> figure = ShownFigure();
    // With neither a paper nor a size chosen, the picture is what the plot shows on screen, at its
    // present size.
    if (!figure || (!setup.paper && !setup.size)) return plot_->grab().toImage();
    // Asked for at a size, the picture is copied as it is exported.
    const plot::Page page = plot::PageOf(setup, *figure, plot::Format::Png);
    // The size is dereferenced here, so PageOf has to give one for every setup that gets past the
    // test above.
    const std::string png = plot::Render(*figure, plot::Format::Png, *page.size, page.print);
    // The bytes are decoded into the image's own pixels, so the string may go when the function
    // returns. Data that can't be read as PNG gives a null image.
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
}

}  // namespace sdt::study_window
