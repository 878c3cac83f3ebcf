/*
 * Gives the data layer one shared master interface of the Firebird client library, turns a failing
 * status into the program's DatabaseError, and wraps the library's parameter-block builder.
 * toDatabaseError collects the gds codes from the status vector, formats the messages through the
 * util interface, and adds the SQL code and the statement text. ParameterBlock owns one builder
 * from construction to destruction and reports errors through its own throwing Status.
 */
#include "platform/db/FirebirdClient.h"

#include "platform/base/Win1252.h"

#include <ibase.h>

#include <QStringList>

namespace fb {

IMaster *master()
{
    // Fetched on the first call only; C++ initialises a function-local static once, even with
    // concurrent callers.
    static IMaster *instance = fb_get_master_interface();
    return instance;
}

IUtil *util()
{
    return master()->getUtilInterface();
}

DatabaseError toDatabaseError(IStatus *status, const QString &sqlText)
{
    std::vector<std::int32_t> codes;
    const ISC_STATUS *vector = status->getErrors();
    // The vector holds kind and value pairs ending in isc_arg_end; a cstring argument takes three
    // slots (kind, length, pointer), hence the extra step.
    for (const ISC_STATUS *p = vector; *p != isc_arg_end;) {
        ISC_STATUS kind = *p++;
        if (kind == isc_arg_end)
            break;
        ISC_STATUS value = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(std::int32_t(value));
        else if (kind == isc_arg_cstring)
            ++p; // length, then the pointer
    }
    char text[4096];
    util()->formatStatus(text, sizeof text, status);
    // The formatted text is decoded as Windows-1252 and split into lines, dropping empty ones.
    QStringList lines = Win1252::decode(text, int(qstrlen(text))).split(u'\n', Qt::SkipEmptyParts);
    int sqlCode = int(isc_sqlcode(vector));
    return DatabaseError(std::move(codes), lines, sqlCode, sqlText);
}

DatabaseError toDatabaseError(const FbException &error, const QString &sqlText)
{
    return toDatabaseError(error.getStatus(), sqlText);
}

// m_status throws, so a failure of this or any later builder call raises FbException.
ParameterBlock::ParameterBlock(unsigned kind)
    : m_builder(util()->getXpbBuilder(&m_status, kind, nullptr, 0))
{
}

ParameterBlock::~ParameterBlock()
{
    m_builder->dispose();
}

ParameterBlock &ParameterBlock::tag(unsigned char tag)
{
    m_builder->insertTag(&m_status, tag);
    return *this;
}

ParameterBlock &ParameterBlock::integer(unsigned char tag, int value)
{
    m_builder->insertInt(&m_status, tag, value);
    return *this;
}

ParameterBlock &ParameterBlock::string(unsigned char tag, const QByteArray &value)
{
    m_builder->insertString(&m_status, tag, value.constData());
    return *this;
}

unsigned ParameterBlock::length()
{
    return m_builder->getBufferLength(&m_status);
}

const unsigned char *ParameterBlock::buffer()
{
    return m_builder->getBuffer(&m_status);
}

} // namespace fb
