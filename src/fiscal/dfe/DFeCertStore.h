#pragma once

#include "fiscal/dfe/DFeCryptUtil.h"

#include <QByteArray>
#include <QString>

class TDadosCertificado;
class TListaCertificados;

// The user's certificate store: a per-user folder (mode 0700) holding each
// imported certificate with its private key as a PKCS#12 file encrypted with
// the store's own key (AES-256), file mode 0600. It stands where the system
// certificate store is on the workstations the fiscal layer was first made
// for; the certificate picker lists it and imports PFX files into it.
class DFeCertStore {
public:
    explicit DFeCertStore(const QString &nomeStore = QStringLiteral("My"));

    // Root of the stores: the user's data folder + "/ovani/certificados"
    // unless a root was set (a test sets a temporary folder).
    static QString PastaRaiz();
    static void DefinirPastaRaiz(const QString &pasta);

    QString Pasta() const;
    // Creates the folder and the store key when missing; false on failure.
    bool Abrir();

    // Imports PFX bytes opened with their password; gives the stored
    // certificate's description. Raises EFiscalDFeException on a bad file, a
    // wrong password or a PFX without a private key.
    void Importar(const QByteArray &pfx, const QString &senha, TDadosCertificado &dados);
    // Every certificate of the store, described (Tipo left 0).
    void Listar(TListaCertificados &lista);
    // The certificate whose serial matches (with or without a leading "00");
    // null when the store has none.
    DFeContextoCertificadoPtr Carregar(const QString &numeroSerie);

private:
    QByteArray SenhaDoStore();

    QString m_nome;
};

// Opens PFX bytes with the messages the certificate store strategies give
// (a bad file, a wrong password, no private key).
DFeContextoCertificadoPtr ImportarPFXStore(const QByteArray &pfx, const QByteArray &senha);
