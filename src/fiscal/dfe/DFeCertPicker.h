#pragma once

#include "fiscal/dfe/DFeCertStore.h"
#include "fiscal/dfe/DFeCertificado.h"

#include <QString>

#include <memory>

// What a certificate picker window works on: the certificates of the user's
// store, an "Importar PFX..." action that adds one, and the choice. The
// window itself belongs to the user-interface layer, which registers it with
// DFeCertPicker::Definir; the fiscal layer only calls it.
class DFeSeletorCertificado {
public:
    DFeSeletorCertificado(DFeCertStore &store, QString titulo, QString texto);

    const QString &Titulo() const { return m_titulo; }
    const QString &Texto() const { return m_texto; }
    const TListaCertificados &Certificados() const { return m_lista; }

    // Reads the store again.
    void Atualizar();
    // Imports a PFX file with its password and lists the store again; gives
    // the position of the imported certificate. Raises EFiscalDFeException
    // with the reason (file missing, wrong password, no private key).
    int ImportarPFX(const QString &arquivo, const QString &senha);
    // The serial number of the certificate at that position (empty when out
    // of range, which is how "nothing chosen" reads).
    QString Escolher(int indice) const;

private:
    DFeCertStore &m_store;
    QString m_titulo;
    QString m_texto;
    TListaCertificados m_lista;
};

// The window that lets the user pick a certificate: shows the selector's
// title, text and certificates (holder, CNPJ, expiry, serial), offers
// "Importar PFX..." and answers the chosen serial, or empty for none.
class DFeCertPicker {
public:
    virtual ~DFeCertPicker();
    virtual QString Selecionar(DFeSeletorCertificado &seletor) = 0;

    static void Definir(std::shared_ptr<DFeCertPicker> picker);
    static std::shared_ptr<DFeCertPicker> Atual();
};
