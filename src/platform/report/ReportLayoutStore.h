#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class Report;

// Where layouts are kept by name (exact, case-sensitive): the database
// table of saved layouts in the program, memory in tests.
class ReportLayoutStore {
public:
    virtual ~ReportLayoutStore();
    // The stored text, or nothing when no layout has that name.
    virtual std::optional<QString> load(const QString &name) = 0;
    virtual void save(const QString &name, const QString &text) = 0;
};

class MemoryReportLayoutStore : public ReportLayoutStore {
public:
    std::optional<QString> load(const QString &name) override;
    void save(const QString &name, const QString &text) override;
    int count() const { return int(m_layouts.size()); }

private:
    QMap<QString, QString> m_layouts;
};

enum class ReportLayoutSource {
    Stored,        // the stored layout replaced the built-in one
    BuiltInSaved,  // none was stored: the built-in layout was saved under the name
    BuiltIn,       // the stored text is not a layout this engine reads: built-in kept, stored text left alone
};

// Gives the report the layout stored under its name, or stores its built-in
// layout the first time. A stored layout the engine cannot read (rows left
// by older installations, or a damaged one) leaves the built-in layout in
// place and is reported through `log`.
ReportLayoutSource applyStoredLayout(Report &report, ReportLayoutStore &store,
                                     const std::function<void(const QString &message)> &log);
