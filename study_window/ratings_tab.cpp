/*
 * Builds the tab that shows a rating study's report, one chosen table and a picture. Show keeps
 * the address of the analysis, and ShowTable passes the chosen table on to the model, both from
 * Show and whenever the box changes. Without ratings the report, table and picture are emptied.
 */
#include "study_window/ratings_tab.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "study_window/plot_view.h"
#include "study_window/table_model.h"
#include "study_window/wheel_filter.h"

namespace sdt::study_window {

namespace {

// Points into the analysis itself, so the result lasts no longer than the analysis does. Kinds the
// box does not offer give null.
const ShownTable* TableOf(const Analysis& analysis, TableKind kind)
{
    switch (kind) {
    case TableKind::RatingPoints: return &analysis.ratingPoints;
    case TableKind::RatingRoc: return &analysis.ratingRoc;
    case TableKind::RatingFits: return &analysis.ratingFits;
    case TableKind::RatingMeta: return &analysis.ratingMeta;
    case TableKind::Cells:
    case TableKind::Summary:
    case TableKind::Tests: break;
    }
    return nullptr;
}

}  // namespace

RatingsTab::RatingsTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* chooser = new QHBoxLayout;
    tableBox_ = new QComboBox(this);
    tableBox_->setObjectName("rating-table");
    TakeWheelOnlyWithFocus(tableBox_);
    // Each item carries its TableKind as an int, which ShownTable casts back, so order and wording
    // can change freely. The first item added is the one selected at the start.
    tableBox_->addItem(tr("Model fits"), static_cast<int>(TableKind::RatingFits));
    tableBox_->addItem(tr("Areas under the ROC and zROC lines"), static_cast<int>(TableKind::RatingRoc));
    tableBox_->addItem(tr("Meta-d\u2032"), static_cast<int>(TableKind::RatingMeta));
    tableBox_->addItem(tr("ROC points"), static_cast<int>(TableKind::RatingPoints));
    auto* label = new QLabel(tr("Ta&ble:"), this);
    label->setBuddy(tableBox_);
    chooser->addWidget(label);
    chooser->addWidget(tableBox_);
    chooser->addStretch(1);
    layout->addLayout(chooser);

    auto* sides = new QSplitter(Qt::Horizontal, this);
    auto* texts = new QSplitter(Qt::Vertical, sides);
    report_ = new QPlainTextEdit(texts);
    report_->setObjectName("rating-report");
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    model_ = new FieldTableModel(this);
    view_ = NewTableView(model_, "rating-view", texts);
    plot_ = new PlotView(sides);
    plot_->setObjectName("rating-plot");
    plot_->setMinimumWidth(240);
    sides->setStretchFactor(0, 3);
    sides->setStretchFactor(1, 2);
    layout->addWidget(sides, 1);
    // Connected last: adding the first item already changes the index, and ShowTable needs model_
    // and view_ to exist.
    connect(tableBox_, &QComboBox::currentIndexChanged, this, &RatingsTab::ShowTable);
}

void RatingsTab::Show(const Analysis& analysis)
{
    // The model lets go of the former analysis's table before analysis_ moves on to the new one.
    model_->SetTable(nullptr);
    analysis_ = &analysis;
    QString report;
    if (analysis.ratings) {
        for (const std::string& line : analysis.report) report += QString::fromStdString(line) + '\n';
    }
    report_->setPlainText(report);
    // The check for an empty list guards the call of front() below.
    const bool drawn = analysis.ratings && !analysis.figures.empty();
    plot_->SetFigure(drawn ? std::optional<plot::Figure>(analysis.figures.front()) : std::nullopt);
    // Called directly because the box's choice has not changed, so no signal would refill the
    // table.
    ShowTable();
}

void RatingsTab::SetDigits(int digits)
{
    model_->SetDigits(digits);
    // More or fewer digits change the width of the texts, so the columns are fitted again.
    view_->resizeColumnsToContents();
}

TableKind RatingsTab::ShownTable() const { return static_cast<TableKind>(tableBox_->currentData().toInt()); }

void RatingsTab::ShowTable()
{
    const bool shown = analysis_ && analysis_->ratings;
    model_->SetTable(shown ? TableOf(*analysis_, ShownTable()) : nullptr, study::Correction::None,
                     shown ? analysis_->level : 0.95L);
    view_->resizeColumnsToContents();
}

}  // namespace sdt::study_window
