#include "plot/render.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <sys/mman.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <variant>

#include "io/atomic_file.h"
#include "plot/draw.h"
#include "plot/paint.h"

namespace sdt::plot {

namespace {

std::string ProblemText(PlotProblem problem, const std::string& path, int systemError, const std::string& detail)
{
    switch (problem) {
    case PlotProblem::UnknownFormat:
        return "cannot tell the picture's format from " + path + ": name it .svg, .png or .pdf";
    case PlotProblem::NothingToPlot: return "nothing to plot in " + path + ": no value can be drawn";
    case PlotProblem::TooLarge: return "not drawn in " + path + ": " + detail;
    case PlotProblem::CannotWrite:
        return "cannot write " + path + (systemError ? ": " + io::WriteFailureText(systemError) : "");
    case PlotProblem::CannotDraw: return "cannot draw " + path + ": not enough memory for a picture of that size";
    }
    return {};
}

// The largest time gmtime_r and the creation date's 14 digits take.
constexpr long long kLastSecondOf9999 = 253402300799LL;

// SOURCE_DATE_EPOCH as whole seconds from 0 to the end of 9999; nothing
// where it is not set or is anything else.
std::optional<std::time_t> SourceDateEpoch()
{
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (!text || !*text || std::strlen(text) > 12) return std::nullopt;
    long long seconds = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        seconds = seconds * 10 + (*c - '0');
    }
    if (seconds > kLastSecondOf9999) return std::nullopt;
    return static_cast<std::time_t>(seconds);
}

QtMessageHandler qtMessages = nullptr;

// Qt's offscreen platform asks for a runtime folder it never uses, and warns
// on every picture where a terminal session (ssh, cron, CI) has none.
void WithoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (qtMessages) qtMessages(type, context, message);
}

// Fonts and painting need a Qt application; a terminal program has none,
// and may have no display.
void EnsureApplication()
{
    if (QCoreApplication::instance()) return;
    qtMessages = qInstallMessageHandler(WithoutRuntimeFolderWarning);
    static int argc = 3;
    static char name[] = "sdtreport", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

// Qt and fontconfig do not all survive an allocation that fails: some
// crash (fontconfig's set-up, a painter path's copy), some abort (the
// application's event dispatcher). A picture is begun only where the
// address space holds the most one takes, and `more` for the PDF engine's
// buffers or a PNG's pixels; the room is given back first.
constexpr std::size_t kRoomToDraw = std::size_t{16} << 20;
constexpr std::size_t kPdfBuffers = std::size_t{48} << 20;

bool RoomToDraw(std::size_t more = 0)
{
    const std::size_t bytes = kRoomToDraw + more;
    void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) return false;
    munmap(room, bytes);
    return true;
}

// Ending writes the SVG's and PDF's last bytes, and may find no memory for
// them: it is done where that is caught, never in the painter's destructor,
// which cannot throw. A painter that cannot end is let go as it is.
void Paint(QPaintDevice& device, const Figure& figure, const QRectF& area, double tickSize)
{
    auto painter = std::make_unique<QPainter>(&device);
    try {
        PaintFigureWithType(*painter, area, figure, tickSize);
        painter->end();
    } catch (const std::bad_alloc&) {
        try {
            if (painter->isActive()) painter->end();
        } catch (const std::bad_alloc&) {
            painter.release();
        }
        throw;
    }
}

// QSvgGenerator (Qt 6.4) writes the title and description as they are given:
// "p < 0.001" would break the XML, and so would the characters XML 1.0 has
// no way to write (most controls, U+FFFE, U+FFFF), which are left out. A
// carriage return is written as a reference, which a reader keeps.
QString XmlText(const std::string& text)
{
    const QString given = QString::fromStdString(text);
    QString kept;
    kept.reserve(given.size());
    for (qsizetype i = 0; i < given.size(); ++i) {
        const char16_t c = given[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < given.size() && given[i + 1].isLowSurrogate()) {
            kept.append(given[i]).append(given[i + 1]);
            ++i;
            continue;
        }
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD)) {
            kept.append(given[i]);
        }
    }
    return kept.toHtmlEscaped().replace(QChar(0xD), QLatin1String("&#13;"));
}

std::string RenderSvg(const Figure& figure, Size size, const Print& print)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(72);  // one unit a point
    svg.setSize(QSize(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height))));
    svg.setViewBox(QRectF(0, 0, size.width, size.height));
    std::visit([&](const auto& f) { svg.setTitle(XmlText(f.title)); }, figure);
    svg.setDescription(XmlText(Describe(figure)));
    Paint(svg, figure, QRectF(0, 0, size.width, size.height), print.tickSize);
    return buffer.data().toStdString();
}

std::string RenderPng(const Figure& figure, Size size, const Print& print)
{
    QImage image(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || !RoomToDraw(static_cast<std::size_t>(image.sizeInBytes()))) return {};
    if (print.dpi > 0) {
        const int perMetre = static_cast<int>(std::lround(print.dpi / 0.0254));
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
    }
    Paint(image, figure, QRectF(0, 0, image.width(), image.height()), print.tickSize);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return buffer.data().toStdString();
}

// Moves back by `by` every offset the cross-reference table and startxref
// give past `from`.
void ShiftOffsets(std::string& pdf, std::size_t from, std::size_t by)
{
    const std::size_t table = pdf.rfind("\nxref\n");
    const std::size_t start = pdf.rfind("startxref\n");
    if (table == std::string::npos || start == std::string::npos || table > start) return;
    // Each entry: ten digits of offset, a blank, five of generation, " n" or " f", and its end.
    constexpr std::size_t kEntry = 20;
    std::size_t at = pdf.find('\n', table + 6);  // past the line "0 count"
    for (at = at == std::string::npos ? start : at + 1; at + kEntry <= start; at += kEntry) {
        if (pdf.compare(at + 16, 2, " n") != 0) continue;
        const std::size_t offset = std::stoull(pdf.substr(at, 10));
        if (offset <= from) continue;
        char digits[11];
        std::snprintf(digits, sizeof digits, "%010zu", offset - by);
        pdf.replace(at, 10, digits);
    }
    const std::size_t number = start + std::strlen("startxref\n");
    const std::size_t end = pdf.find_first_not_of("0123456789", number);
    if (end == std::string::npos || end == number) return;
    const std::size_t offset = std::stoull(pdf.substr(number, end - number));
    if (offset > from) pdf.replace(number, end - number, std::to_string(offset - by));
}

// Qt writes the clock's time as the creation date, in local time with its
// offset; the date written instead is SOURCE_DATE_EPOCH's, or 1970, in UTC,
// whatever the time zone, with the offsets after it moved to match.
void FixCreationDate(std::string& pdf)
{
    const std::string key = "/CreationDate (";
    const std::size_t at = pdf.find(key);
    if (at == std::string::npos) return;
    const std::size_t from = at + key.size();
    const std::size_t to = pdf.find(')', from);
    if (to == std::string::npos) return;
    const std::time_t when = SourceDateEpoch().value_or(0);
    std::tm utc{};
    char date[16];
    if (!gmtime_r(&when, &utc) || std::strftime(date, sizeof date, "%Y%m%d%H%M%S", &utc) != 14) return;
    const std::string written = "D:" + std::string(date) + "Z";
    if (written.size() > to - from) return;
    const std::size_t by = to - from - written.size();
    pdf.replace(from, to - from, written);
    if (by > 0) ShiftOffsets(pdf, from, by);
}

std::string RenderPdf(const Figure& figure, Size size, const Print& print)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(size.width, size.height), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator("sdtcompare");
        std::visit([&](const auto& f) { pdf.setTitle(QString::fromStdString(f.title)); }, figure);
        Paint(pdf, figure, QRectF(0, 0, size.width, size.height), print.tickSize);
    }
    std::string bytes = buffer.data().toStdString();
    FixCreationDate(bytes);
    return bytes;
}

}  // namespace

PlotError::PlotError(PlotProblem problem, std::string path, int systemError, const std::string& detail)
    : problem_(problem), message_(ProblemText(problem, path, systemError, detail))
{
}

std::string Render(const Figure& figure, Format format, Size size, const Print& print)
{
    // Qt's painting reports a failed allocation by throwing, as ours does.
    try {
        if (!RoomToDraw(format == Format::Pdf ? kPdfBuffers : 0)) return {};
        EnsureApplication();
        switch (format) {
        case Format::Svg: return RenderSvg(figure, size, print);
        case Format::Png: return RenderPng(figure, size, print);
        case Format::Pdf: return RenderPdf(figure, size, print);
        }
    } catch (const std::bad_alloc&) {
    }
    return {};
}

std::string SourceDateEpochProblem()
{
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (!text || SourceDateEpoch()) return {};
    return "SOURCE_DATE_EPOCH=" + Elided(text) +
           " is not whole seconds from 0 to 253402300799 (the end of 9999); the PDF's creation date is 1970-01-01";
}

Format CheckPlotPath(const std::string& path)
{
    const std::optional<Format> format = FormatOf(path);
    if (!format) throw PlotError(PlotProblem::UnknownFormat, path);
    return *format;
}

void WritePlot(const std::string& path, const Figure& figure, std::optional<Size> size, const Print& print)
{
    const Format format = CheckPlotPath(path);
    if (const std::string crowded = TooLargeToDraw(figure); !crowded.empty()) {
        throw PlotError(PlotProblem::TooLarge, path, 0, crowded);
    }
    if (!HasData(figure)) throw PlotError(PlotProblem::NothingToPlot, path);
    const std::string bytes = Render(figure, format, size ? *size : DefaultSize(format, figure), print);
    if (bytes.empty()) throw PlotError(PlotProblem::CannotDraw, path);
    try {
        io::WriteFileBytes(path, bytes);
    } catch (const io::FileError& failed) {
        throw PlotError(PlotProblem::CannotWrite, path, failed.systemError());
    }
}

}  // namespace sdt::plot
