#pragma once

#include <QWidget>
#include <string>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sdt::ui {

class InputGrid;

// The one window: the four rates and N in, the thirty-line report out.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Stores itself in Form1 before its controls are built and FormCreate runs.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    InputGrid* StringGrid1;    // f and h of the two sessions
    QPlainTextEdit* Memo1;     // the report box, editable by the user
    QPushButton* CloseButton;  // ends the program
    QLabel* Label1;            // the caption "N = " of the trial count
    QLineEdit* Edit1;          // the trial count N
    QPushButton* CalcButton;   // computes the report from the five inputs
    QPushButton* PrintButton;  // exports the report to a file
    QFileDialog* SaveDialog1;  // asks for the export's file name; built at the first export

    // Adjusts the laid-out controls before the window is first shown.
    void FormCreate(QObject* Sender);
    void CloseButtonClick(QObject* Sender);
    void PrintButtonClick(QObject* Sender);
    // The first activation only: the export waits for a report.
    void FormActivate(QObject* Sender);
    void CalcButtonClick(QObject* Sender);

    // Adds one line (UTF-8, no terminator) at the end of the report box.
    void AppendLine(const std::string& line);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ApplyOuterSize();

    bool activatedOnce_ = false;
    bool outerSizeSet_ = false;
};

// The window of this run, from its construction to its destruction.
extern TForm1* Form1;

// The report's line sink: adds the line to Form1's report box.
void AppendReportLine(const std::string& line);

}  // namespace sdt::ui
