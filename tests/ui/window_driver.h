#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// What a modal message box showed before the driver closed it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

// Answers the modal windows that a click opens, in order, as a person would:
// message boxes are read and closed with their one button; the save dialog
// gets the next name from `fileNames` entered and confirmed, or is cancelled
// where that name is empty.
class ModalDriver {
public:
    std::vector<SeenBox> boxes;
    std::deque<QString> fileNames;
    QStringList proposedNames;  // the name field as each save dialog opened

    void Click(QAbstractButton* button)
    {
        Run([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    // Runs `action`, answering the modal windows that open meanwhile.
    void Run(const std::function<void()>& action)
    {
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { AnswerModal(); });
        timer.start();
        action();
        timer.stop();
    }

private:
    void AnswerModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || answered_.contains(modal)) return;
        answered_.push_back(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}};
            for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
            boxes.push_back(seen);
            box->buttons().value(0)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            const QString name = fileNames.empty() ? QString() : fileNames.front();
            if (!fileNames.empty()) fileNames.pop_front();
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            proposedNames << edit->text();
            // Pasted rather than typed: a completion popup would take the Return.
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }

    QList<QPointer<QWidget>> answered_;
};
