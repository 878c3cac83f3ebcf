#pragma once

#include "platform/report/ReportLayout.h"

#include <QString>

#include <optional>

// Layouts as text: a JSON document that names its format and version,
//   {"format": "Ovani.Relatorio", "version": 1, "layout": {...}}
// so that a stored layout of another kind (the binary or text templates of
// older installations) is recognised as not ours.
namespace ReportLayoutText {

inline const QString FormatName = QStringLiteral("Ovani.Relatorio");
constexpr int CurrentVersion = 1;

// Plain ASCII (other characters escaped), so any character set stores it.
QString write(const ReportLayout &layout);

struct ReadResult {
    enum class Status {
        Ok,
        UnknownFormat,  // not a layout of this engine, or of a later version
        Invalid,        // this engine's format, but damaged
    };
    Status status = Status::Ok;
    std::optional<ReportLayout> layout;  // set when Ok
    QString error;                       // why not, otherwise

    bool ok() const { return status == Status::Ok; }
};

ReadResult read(const QString &text);

}  // namespace ReportLayoutText
