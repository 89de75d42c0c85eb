#include "study_window/analysis_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace sdt::study_window {

namespace {

constexpr char kVersionKey[] = "sdtstudy";

template <class Value>
struct Coded {
    Value value;
    const char* text;
};

constexpr Coded<runs::Layout> kLayouts[] = {{runs::Layout::Trials, "trials"}, {runs::Layout::Counts, "counts"}};
constexpr Coded<char> kSeparators[] = {{',', "comma"}, {';', "semicolon"}, {'\t', "tab"}};
constexpr Coded<char> kDecimals[] = {{'.', "point"}, {',', "comma"}};
constexpr Coded<runs::MissingResponse> kMissing[] = {{runs::MissingResponse::Refuse, "set-aside"},
                                                     {runs::MissingResponse::Skip, "skip"},
                                                     {runs::MissingResponse::No, "no"}};
constexpr Coded<FigureChoices::Size> kSizes[] = {{FigureChoices::Size::Pane, "pane"},
                                                 {FigureChoices::Size::OneColumn, "one-column"},
                                                 {FigureChoices::Size::TwoColumns, "two-columns"},
                                                 {FigureChoices::Size::Millimetres, "millimetres"},
                                                 {FigureChoices::Size::Pixels, "pixels"}};
constexpr Coded<plot::Intervals> kIntervals[] = {{plot::Intervals::Within, "within"},
                                                 {plot::Intervals::Between, "between"}};
constexpr Coded<study::Correction> kCorrections[] = {
    {study::Correction::None, "none"}, {study::Correction::LogLinear, "loglinear"}, {study::Correction::Half, "half"}};

template <class Value, std::size_t N>
QString CodeOf(const Coded<Value> (&codes)[N], Value value)
{
    for (const Coded<Value>& code : codes) {
        if (code.value == value) return QString::fromLatin1(code.text);
    }
    return {};
}

template <class Value, std::size_t N>
std::optional<Value> ValueOf(const Coded<Value> (&codes)[N], const QString& text)
{
    for (const Coded<Value>& code : codes) {
        if (text == QLatin1String(code.text)) return code.value;
    }
    return std::nullopt;
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }
QString Code(std::string_view code) { return QString::fromUtf8(code.data(), qsizetype(code.size())); }

}  // namespace

QByteArray AnalysisFileText(const SavedAnalysis& analysis, const QString& analysisPath)
{
    const PanelChoices& c = analysis.choices;
    QJsonObject file;
    file[kVersionKey] = kAnalysisFileVersion;
    if (!analysis.table.isEmpty()) {
        file["table"] = QFileInfo(analysisPath).absoluteDir().relativeFilePath(analysis.table);
    } else {
        file["pasted"] = Utf8(analysis.pasted);
    }
    QJsonObject roles;
    QJsonArray none;
    for (std::size_t i = 0; i < runs::kRoleCount; ++i) {
        const QString role = Code(runs::RoleCode(static_cast<runs::Role>(i)));
        if (!c.roles[i].column.empty()) roles[role] = Utf8(c.roles[i].column);
        if (c.roles[i].none) none.append(role);
    }
    file["roles"] = roles;
    file["noRole"] = none;
    if (c.layout) file["layout"] = CodeOf(kLayouts, *c.layout);
    if (c.delimiter) file["separator"] = CodeOf(kSeparators, c.delimiter);
    if (c.decimal) file["decimal"] = CodeOf(kDecimals, c.decimal);
    file["signalValues"] = Utf8(c.signal);
    file["noiseValues"] = Utf8(c.noise);
    file["yesValues"] = Utf8(c.yes);
    file["noValues"] = Utf8(c.no);
    file["ratingOrder"] = Utf8(c.ratingOrder);
    file["conditionOrder"] = Utf8(c.conditionOrder);
    file["groupOrder"] = Utf8(c.groupOrder);
    file["noResponse"] = CodeOf(kMissing, c.missing);
    file["keepRowsWhere"] = Utf8(c.where);
    file["correction"] = CodeOf(kCorrections, c.correction);
    file["level"] = c.levelTenths / 1000.0;
    QJsonArray indices;
    for (group::GroupIndex index : c.indices) indices.append(Code(group::IndexCode(index)));
    file["indices"] = indices;
    file["plotted"] = Code(group::IndexCode(c.plotted));
    const FigureChoices& f = analysis.figure;
    QJsonObject picture;
    picture["size"] = CodeOf(kSizes, f.size);
    if (f.size == FigureChoices::Size::Millimetres || f.size == FigureChoices::Size::Pixels) {
        picture["width"] = f.width;
        picture["height"] = f.height;
    }
    picture["dpi"] = f.dpi;
    picture["typeSize"] = f.fontSize;
    picture["title"] = Utf8(f.title);
    picture["xLabel"] = Utf8(f.xLabel);
    picture["yLabel"] = Utf8(f.yLabel);
    picture["names"] = Utf8(f.names);
    if (f.intervals) picture["intervals"] = CodeOf(kIntervals, *f.intervals);
    file["picture"] = picture;
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

namespace {

AnalysisFileFault BadValue(const QString& field, const QJsonValue& value)
{
    const QString shown =
        value.isString()
            ? value.toString()
            : QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    return AnalysisFileFault{AnalysisFileFault::Kind::BadValue, field.toStdString(), shown.toStdString()};
}

// The picture's settings; a field left out keeps the window's own.
std::optional<AnalysisFileFault> ReadPicture(const QJsonValue& value, FigureChoices& f)
{
    if (value.isUndefined()) return std::nullopt;
    if (!value.isObject()) return BadValue("picture", value);
    const QJsonObject picture = value.toObject();
    const auto field = [&](const char* name) { return picture.value(QLatin1String(name)); };
    const auto bad = [&](const char* name) { return BadValue(QLatin1String("picture.") + name, field(name)); };
    if (!field("size").isUndefined()) {
        const auto size = ValueOf(kSizes, field("size").toString());
        if (!size) return bad("size");
        f.size = *size;
    }
    const struct {
        const char* name;
        double low, high;
        double* into;
    } numbers[] = {{"width", 0, plot::kMostPixels, &f.width},
                   {"height", 0, plot::kMostPixels, &f.height},
                   {"typeSize", 0, 72, &f.fontSize}};
    for (const auto& n : numbers) {
        if (field(n.name).isUndefined()) continue;
        const double x = field(n.name).toDouble(-1);
        if (!field(n.name).isDouble() || !(x >= n.low && x <= n.high)) return bad(n.name);
        *n.into = x;
    }
    // Type is automatic (0) or 4 points at least, as the terminal tool takes it.
    if (f.fontSize > 0 && f.fontSize < 4) return bad("typeSize");
    if (!field("dpi").isUndefined()) {
        const double dpi = field("dpi").toDouble(-1);
        if (!field("dpi").isDouble() || !(dpi >= 72 && dpi <= 2400) || dpi != std::floor(dpi)) return bad("dpi");
        f.dpi = static_cast<int>(dpi);
    }
    const std::pair<const char*, std::string*> texts[] = {
        {"title", &f.title}, {"xLabel", &f.xLabel}, {"yLabel", &f.yLabel}, {"names", &f.names}};
    for (const auto& [name, into] : texts) {
        if (field(name).isUndefined()) continue;
        if (!field(name).isString()) return bad(name);
        *into = field(name).toString().toStdString();
    }
    if (!field("intervals").isUndefined()) {
        const auto intervals = ValueOf(kIntervals, field("intervals").toString());
        if (!intervals) return bad("intervals");
        f.intervals = *intervals;
    }
    return std::nullopt;
}

// The first key an object of the text gives twice, with the keys of the
// objects around it ("picture.title"). The parser keeps the last of them,
// which would open an analysis other than the one its reader sees first.
// The text is JSON the parser has taken.
std::optional<std::string> RepeatedKey(const QByteArray& text)
{
    struct Open {
        bool object;
        QString path;  // the keys around it, each followed by a dot
        bool keyNext = true;
        QString key;  // the last key read
        std::set<QString> keys;
    };
    std::vector<Open> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const qsizetype start = i;
            bool escaped = false;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    escaped = true;
                    ++i;
                }
            }
            if (open.empty() || !open.back().object || !open.back().keyNext) continue;
            Open& in = open.back();
            const QByteArray quoted = text.mid(start, i - start + 1);
            // "\u0061" is the key "a" too.
            in.key = escaped ? QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString()
                             : QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
            if (!in.keys.insert(in.key).second) return (in.path + in.key).toStdString();
            in.keyNext = false;
        } else if (c == '{' || c == '[') {
            const QString path = open.empty()         ? QString()
                                 : open.back().object ? open.back().path + open.back().key + '.'
                                                      : open.back().path;
            open.push_back({c == '{', path});
        } else if (c == '}' || c == ']') {
            if (!open.empty()) open.pop_back();
        } else if (c == ',' && !open.empty() && open.back().object) {
            open.back().keyNext = true;
        }
    }
    return std::nullopt;
}

}  // namespace

std::variant<SavedAnalysis, AnalysisFileFault> OpenAnalysisFile(const QString& path)
{
    using Kind = AnalysisFileFault::Kind;
    const auto failed = [](int error) { return AnalysisFileFault{Kind::Unreadable, {}, std::strerror(error)}; };
    const QByteArray name = QFile::encodeName(path);
    // Not opened at all where it is no regular file: a device may act on an open.
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) return failed(errno);
    if (!S_ISREG(status.st_mode)) return AnalysisFileFault{Kind::NotAFile, {}, {}};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    QByteArray text;
    int error = 0;
    // Replaced since the look: what is open now is what counts.
    if (::fstat(fd, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return AnalysisFileFault{Kind::NotAFile, {}, {}};
    }
    char buffer[1 << 16];
    while (error == 0 && text.size() <= kMostAnalysisBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        text.append(buffer, n);
    }
    ::close(fd);
    if (error != 0) return failed(error);
    if (text.size() > kMostAnalysisBytes) return AnalysisFileFault{Kind::TooLarge, {}, {}};
    return ReadAnalysisFile(text, path);
}

std::variant<SavedAnalysis, AnalysisFileFault> ReadAnalysisFile(const QByteArray& text, const QString& analysisPath)
{
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        return AnalysisFileFault{AnalysisFileFault::Kind::NotJson, {}, parsed.errorString().toStdString()};
    }
    const QJsonObject file = document.object();
    if (!file.value(kVersionKey).isDouble()) return AnalysisFileFault{AnalysisFileFault::Kind::NotAnAnalysis, {}, {}};
    const double version = file.value(kVersionKey).toDouble();
    if (!(version >= 1) || version != std::floor(version))
        return AnalysisFileFault{AnalysisFileFault::Kind::NotAnAnalysis, {}, {}};
    if (version != kAnalysisFileVersion) {
        return AnalysisFileFault{AnalysisFileFault::Kind::NewerVersion, {}, QString::number(version).toStdString()};
    }
    if (const std::optional<std::string> key = RepeatedKey(text))
        return AnalysisFileFault{AnalysisFileFault::Kind::DuplicateKey, *key, {}};
    SavedAnalysis analysis;
    PanelChoices& c = analysis.choices;
    // A table named wrongly is refused rather than passed over for the pasted cells.
    const QJsonValue table = file.value("table");
    const QJsonValue pasted = file.value("pasted");
    if (!table.isUndefined() && (!table.isString() || table.toString().isEmpty())) return BadValue("table", table);
    if (!pasted.isUndefined() && !pasted.isString()) return BadValue("pasted", pasted);
    if (table.isString()) {
        analysis.table = QDir::cleanPath(QFileInfo(analysisPath).absoluteDir().absoluteFilePath(table.toString()));
    } else if (pasted.isString()) {
        analysis.pasted = pasted.toString().toStdString();
    } else {
        return AnalysisFileFault{AnalysisFileFault::Kind::NoTable, {}, {}};
    }

    const QJsonValue rolesValue = file.value("roles");
    const QJsonValue noneValue = file.value("noRole");
    if (!rolesValue.isUndefined() && !rolesValue.isObject()) return BadValue("roles", rolesValue);
    if (!noneValue.isUndefined() && !noneValue.isArray()) return BadValue("noRole", noneValue);
    const QJsonObject roles = rolesValue.toObject();
    const QJsonArray none = noneValue.toArray();
    for (std::size_t i = 0; i < runs::kRoleCount; ++i) {
        const QString role = Code(runs::RoleCode(static_cast<runs::Role>(i)));
        const QJsonValue column = roles.value(role);
        if (!column.isUndefined() && !column.isString()) return BadValue("roles." + role, column);
        c.roles[i].column = column.toString().toStdString();
        c.roles[i].none = none.contains(role);
    }

    // An enumerated field: absent keeps the default; anything else must be one of its codes.
    const auto choose = [&](const char* field, const auto& codes, auto& into) -> std::optional<AnalysisFileFault> {
        const QJsonValue value = file.value(QLatin1String(field));
        if (value.isUndefined()) return std::nullopt;
        const auto read = ValueOf(codes, value.toString());
        if (!read) return BadValue(QLatin1String(field), value);
        into = *read;
        return std::nullopt;
    };
    if (auto fault = choose("layout", kLayouts, c.layout)) return *fault;
    if (auto fault = choose("separator", kSeparators, c.delimiter)) return *fault;
    if (auto fault = choose("decimal", kDecimals, c.decimal)) return *fault;
    if (auto fault = choose("noResponse", kMissing, c.missing)) return *fault;
    if (auto fault = choose("correction", kCorrections, c.correction)) return *fault;

    const std::pair<const char*, std::string*> texts[] = {
        {"signalValues", &c.signal},   {"noiseValues", &c.noise},       {"yesValues", &c.yes},
        {"noValues", &c.no},           {"ratingOrder", &c.ratingOrder}, {"conditionOrder", &c.conditionOrder},
        {"groupOrder", &c.groupOrder}, {"keepRowsWhere", &c.where}};
    for (const auto& [field, into] : texts) {
        const QJsonValue value = file.value(QLatin1String(field));
        if (value.isUndefined()) continue;
        if (!value.isString()) return BadValue(QLatin1String(field), value);
        *into = value.toString().toStdString();
    }

    if (const QJsonValue level = file.value("level"); !level.isUndefined()) {
        // The window's range: 50.0 % to 99.9 %, in tenths.
        const double tenths = level.toDouble(-1) * 1000.0;
        if (!level.isDouble() || !(tenths >= 499.5 && tenths < 999.5)) return BadValue("level", level);
        c.levelTenths = static_cast<int>(std::lround(tenths));
    }
    if (const QJsonValue indices = file.value("indices"); !indices.isUndefined()) {
        if (!indices.isArray()) return BadValue("indices", indices);
        c.indices.clear();
        for (const QJsonValue& code : indices.toArray()) {
            const std::optional<group::GroupIndex> index = group::IndexNamed(code.toString().toStdString());
            if (!index) return BadValue("indices", code);
            if (std::find(c.indices.begin(), c.indices.end(), *index) == c.indices.end()) c.indices.push_back(*index);
        }
    }
    if (const QJsonValue plotted = file.value("plotted"); !plotted.isUndefined()) {
        const std::optional<group::GroupIndex> index = group::IndexNamed(plotted.toString().toStdString());
        if (!index) return BadValue("plotted", plotted);
        c.plotted = *index;
    }
    if (auto fault = ReadPicture(file.value("picture"), analysis.figure)) return *fault;
    return analysis;
}

}  // namespace sdt::study_window
