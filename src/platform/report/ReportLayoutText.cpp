/*
 * Turns a layout into tagged JSON text and back. write wraps the layout's JSON with the format
 * name and version and escapes every non-ASCII character. read checks, in order, that the text
 * parses as a JSON object, names this format and carries a version from 1 to CurrentVersion, and
 * only then builds the layout. Each failure is sorted into UnknownFormat or Invalid.
 */
#include "platform/report/ReportLayoutText.h"

#include "platform/report/ReportJson.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace ReportLayoutText {

namespace {

ReadResult failure(ReadResult::Status status, const QString &error)
{
    ReadResult result;
    result.status = status;
    result.error = error;
    return result;
}

}  // namespace

QString write(const ReportLayout &layout)
{
    const QJsonObject document{
        {"format", FormatName},
        {"version", CurrentVersion},
        {"layout", layout.toJson()},
    };
    const QString text = QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    // Characters beyond ASCII stand only inside JSON strings: written as
    // JSON's backslash-u escapes they read back the same, and the text
    // stores unchanged in a column of any character set.
    QString ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            ascii += c;
        else
            ascii += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    return ascii;
}

ReadResult read(const QString &text)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    // Unparsable text that still contains the format name is taken as a damaged layout of this
    // engine (Invalid, with the parser's message); any other unparsable text is UnknownFormat.
    const bool looksOurs = text.contains(FormatName);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (looksOurs)
            return failure(ReadResult::Status::Invalid, parseError.errorString());
        return failure(ReadResult::Status::UnknownFormat, QStringLiteral("formato desconhecido"));
    }
    const QJsonObject root = document.object();
    if (root.value("format").toString() != FormatName)
        return failure(ReadResult::Status::UnknownFormat, QStringLiteral("formato desconhecido"));
    const QJsonValue version = root.value("version");
    if (!version.isDouble() || version.toInt() < 1)
        return failure(ReadResult::Status::Invalid, QStringLiteral("versão inválida"));
    // A later version gives UnknownFormat rather than Invalid, so applyStoredLayout treats it as a
    // layout of another kind, not a damaged one.
    if (version.toInt() > CurrentVersion)
        return failure(
            ReadResult::Status::UnknownFormat,
            QStringLiteral("versão %1, posterior à deste programa (%2)").arg(version.toInt()).arg(CurrentVersion));
    try {
        ReadResult result;
        result.layout = ReportLayout::fromJson(ReportJson::object(root, "layout"));
        return result;
    } catch (const ReportLayoutError &error) {
        return failure(ReadResult::Status::Invalid, error.message());
    }
}

}  // namespace ReportLayoutText
