/*
 * Produces the text of system fields. Page kinds put the current page number and the page-count
 * placeholder into a pattern. Date kinds format the report's print time with a date mask under the
 * context's format settings. An empty format falls back to a default chosen by kind.
 */
#include "platform/report/ReportItemSystemField.h"

#include "platform/base/DateTimeFormatting.h"
#include "platform/report/ReportItemContext.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportPrimitives.h"

namespace {

const char *const kindNames[] = {"pageNumber", "pageCount", "pageSet", "date", "time", "dateTime"};

QString defaultFormat(ReportItemSystemField::Kind kind)
{
    switch (kind) {
    case ReportItemSystemField::Kind::PageNumber:
        return QStringLiteral("{page}");
    case ReportItemSystemField::Kind::PageCount:
        return QStringLiteral("{pages}");
    case ReportItemSystemField::Kind::PageSet:
        return QStringLiteral("Página {page} de {pages}");
    case ReportItemSystemField::Kind::Date:
        return QStringLiteral("dd/mm/yyyy");
    case ReportItemSystemField::Kind::Time:
        return QStringLiteral("hh:nn:ss");
    case ReportItemSystemField::Kind::DateTime:
        break;
    }
    // DateTime, and any value not listed, falls through to the combined date and time mask.
    return QStringLiteral("dd/mm/yyyy hh:nn:ss");
}

}  // namespace

QString ReportItemSystemField::text(const ReportItemContext &context) const
{
    const QString pattern = format.isEmpty() ? defaultFormat(kind) : format;
    switch (kind) {
    case Kind::PageNumber:
    case Kind::PageCount:
    case Kind::PageSet: {
        QString result = pattern;
        // A format with neither token is returned unchanged.
        result.replace(QStringLiteral("{page}"), QString::number(context.pageNumber()));
        // ReportPageCountPlaceholder goes in for {pages}, since the count is only known once the
        // whole report is laid out. For example, the PageSet default on page 3 gives "Página 3 de
        // " followed by that placeholder.
        result.replace(QStringLiteral("{pages}"), ReportPageCountPlaceholder);
        return result;
    }
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime:
        break;
    }
    // Only the date kinds reach this line, and their pattern goes to FormatDateTime as it stands.
    return FormatDateTime(pattern, context.printDateTime(), context.formatSettings());
}

void ReportItemSystemField::writeProperties(QJsonObject &json) const
{
    ReportTextItem::writeProperties(json);
    json.insert("kind", ReportJson::enumName(kind, kindNames));
    if (!format.isEmpty())
        json.insert("format", format);
}

void ReportItemSystemField::readProperties(const QJsonObject &json)
{
    ReportTextItem::readProperties(json);
    kind = ReportJson::enumeration(json, "kind", kindNames, Kind::PageNumber);
    format = ReportJson::string(json, "format");
}
