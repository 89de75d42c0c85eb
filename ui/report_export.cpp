#include "ui/report_export.h"

#include <QFile>
#include <QFileDialog>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "io/atomic_file.h"

namespace sdt::ui {

namespace {

const char* const kConfirmedName = "confirmedName";

}  // namespace

std::vector<std::string> MemoRows(QPlainTextEdit* memo)
{
    QTextDocument* document = memo->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    std::vector<std::string> rows;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty() && !block.next().isValid()) break;
        // Blocks outside the visible part are laid out only on demand.
        layout->ensureBlockLayout(block);
        const QTextLayout* lines = block.layout();
        if (lines->lineCount() == 0) {
            rows.push_back(text.toStdString());
            continue;
        }
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            rows.push_back(text.mid(line.textStart(), line.textLength()).toStdString());
        }
    }
    return rows;
}

void ExportReport(QFileDialog* dialog, QPlainTextEdit* memo)
{
    const QString proposed = dialog->property(kConfirmedName).toString();
    dialog->selectFile(proposed);
    if (dialog->exec() != QDialog::Accepted) return;
    const QString name = dialog->selectedFiles().value(0);
    if (name.isEmpty()) return;
    dialog->setProperty(kConfirmedName, name);
    io::WriteReportFile(QFile::encodeName(name).toStdString(), MemoRows(memo));
}

}  // namespace sdt::ui
