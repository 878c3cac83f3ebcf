#pragma once

// A benchmark database made straight through the Firebird API, and the raw
// side the dataset layer is measured against: one attachment, statements
// run in transactions of their own.

#include "platform/db/EmbeddedEngine.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QByteArray>
#include <QString>

struct RawDatabase {
    Firebird::IMaster *master = nullptr;
    Firebird::IAttachment *attachment = nullptr;
    Firebird::ThrowStatusWrapper *status = nullptr;

    // Creates the database file in dialect 1 with WIN1252, forced writes
    // off (both sides alike: the layer is measured, not the disk).
    void create(const QString &path)
    {
        using namespace Firebird;
        EmbeddedEngine::prepareEnvironment();
        master = fb_get_master_interface();
        status = new ThrowStatusWrapper(master->getStatus());
        IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(status, isc_dpb_lc_ctype, "WIN1252");
        dpb->insertString(status, isc_dpb_set_db_charset, "WIN1252");
        dpb->insertInt(status, isc_dpb_sql_dialect, 1);
        dpb->insertInt(status, isc_dpb_force_write, 0);
        IProvider *provider = master->getDispatcher();
        QByteArray file = path.toUtf8();
        attachment = provider->createDatabase(status, file.constData(), dpb->getBufferLength(status),
                                              dpb->getBuffer(status));
        dpb->dispose();
        provider->release();
    }

    Firebird::ITransaction *start(bool readOnly)
    {
        using namespace Firebird;
        IXpbBuilder *tpb = master->getUtilInterface()->getXpbBuilder(status, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(status, isc_tpb_read_committed);
        tpb->insertTag(status, isc_tpb_rec_version);
        tpb->insertTag(status, readOnly ? isc_tpb_read : isc_tpb_write);
        if (!readOnly)
            tpb->insertTag(status, isc_tpb_nowait);
        ITransaction *tx = attachment->startTransaction(status, tpb->getBufferLength(status), tpb->getBuffer(status));
        tpb->dispose();
        return tx;
    }

    void exec(const char *sql)
    {
        Firebird::ITransaction *tx = start(false);
        attachment->execute(status, tx, 0, sql, 1, nullptr, nullptr, nullptr, nullptr);
        tx->commit(status);
    }

    void detach()
    {
        if (attachment)
            attachment->detach(status);
        attachment = nullptr;
        delete status;
        status = nullptr;
    }
};
