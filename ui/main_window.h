#pragma once

#include <QWidget>
#include <string>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class InputGrid;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Stores itself in Form1 before its controls are built and FormCreate runs.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    InputGrid* StringGrid1;
    QPlainTextEdit* Memo1;
    QPushButton* CloseButton;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* CalcButton;
    QPushButton* PrintButton;
    QFileDialog* SaveDialog1;

    void FormCreate(QObject* Sender);
    void CloseButtonClick(QObject* Sender);
    void PrintButtonClick(QObject* Sender);
    void FormActivate(QObject* Sender);
    void CalcButtonClick(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();

    bool activatedOnce_ = false;
    bool outerSizeSet_ = false;
};

extern TForm1* Form1;

// Adds one line (UTF-8, no terminator) at the end of Form1's report box.
void AppendReportLine(const std::string& line);
