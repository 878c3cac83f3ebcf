#pragma once

#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include "fiscal/dfe/DFeCertPicker.h"
#include "fiscal/dfe/DFeCertStore.h"
#include "fiscal/dfe/DFeCertificado.h"

#include <functional>
#include <memory>

// The fiscal layer's certificate picker in the tests: the user's store in a
// temporary folder holding the test company's A1 certificate, and a picker
// window scripted by the test (by default it chooses that certificate).
class PickerCertificadoRoteirizado : public DFeCertPicker {
public:
    std::function<QString(DFeSeletorCertificado &)> acao;
    int vezes = 0;

    QString Selecionar(DFeSeletorCertificado &seletor) override
    {
        ++vezes;
        return acao ? acao(seletor) : seletor.Escolher(0);
    }
};

class StoreCertificadosTeste {
public:
    StoreCertificadosTeste() : picker(std::make_shared<PickerCertificadoRoteirizado>())
    {
        DFeCertStore::DefinirPastaRaiz(m_pasta.file(QStringLiteral("store")));
        DFeCertStore store;
        store.Abrir();
        TDadosCertificado dados;
        store.Importar(TestCertificates::Instancia().clientePfx, QString::fromUtf8(TestCertificates::kSenha), dados);
        DFeCertPicker::Definir(picker);
    }
    ~StoreCertificadosTeste()
    {
        DFeCertPicker::Definir(nullptr);
        DFeCertStore::DefinirPastaRaiz(QString());
    }
    StoreCertificadosTeste(const StoreCertificadosTeste &) = delete;
    StoreCertificadosTeste &operator=(const StoreCertificadosTeste &) = delete;

    // The serial number the store gives the test certificate.
    static QString Serie() { return QStringLiteral("00") + TestCertificates::Instancia().clienteSerie; }

    std::shared_ptr<PickerCertificadoRoteirizado> picker;

private:
    TempDir m_pasta;
};
