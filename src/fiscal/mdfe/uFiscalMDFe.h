#pragma once

#include "fiscal/dfe/uFiscalDFeStatus.h"
#include "fiscal/mdfe/MDFeConversao.h"

#include <QString>

#include <memory>

namespace mdfe {

class TConfiguracoesMDFe;
class TDAMDFeMDFe;
class TEventoMDFe;
class TManifestos;
class TWebServices;

// What the component is doing, reported through OnStatusChange.
enum class TStatusFiscalMDFe : unsigned char {
    stMDFeIdle = 0,
    stMDFeStatusServico = 1,
    stMDFeRecepcao = 2,
    stMDFeRetRecepcao = 3,
    stMDFeConsulta = 4,
    stMDFeRecibo = 5,
    stMDFeEmail = 6,
    stMDFeEvento = 7,
    stMDFeDistDFeInt = 8,
    stMDFeEnvioWebService = 9,
};

// The MDF-e component: the manifest list, the event request and the
// tax-authority services, with the answers the framework asks of a document
// kind (model name, namespace, schema names, endpoint lookups) and the
// QR-code text. It has no send, consult or event operation of its own: a
// caller drives the service objects of WebServices() directly.
class TFiscalMDFe : public TFiscalDFeStatus<TStatusFiscalMDFe> {
public:
    TFiscalMDFe();
    ~TFiscalMDFe() override;

    TConfiguracoesMDFe &Configuracoes();
    TManifestos &Manifestos() { return *m_manifestos; }
    TEventoMDFe &EventoMDFe() { return *m_eventoMDFe; }
    TWebServices &WebServices() { return *m_webServices; }

    TDAMDFeMDFe *DAMDFE() const { return m_damdfe; }
    void SetDAMDFE(TDAMDFeMDFe *AValue);


    // "MDFe".
    QString GetNomeModeloDFe() override;
    QString GetNameSpaceURI() override;
    QString GetNomeSchema(const QString &NomeServico) override;
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem = {},
                     const QStringList &sCC = {}, const QStringList &Anexos = {}, QIODevice *StreamAnexo = nullptr,
                     const QString &NomeAnexo = QString(), const QStringList &sReplyTo = {}) override;

    // The schema base name of an MDF-e service's request; empty when the
    // name is not an MDF-e service.
    QString NomeSchemaServico(const QString &NomeServico);
    // The schema file of a service's request for the version (or the highest
    // version not above it); empty when the service has no schema.
    QString LocalizarSchemaServico(TServicoMDFe Servico, double Versao);
    // The schema file of a schema for the version, searched in PathSchemas
    // and its sub-folders; empty when the version is 0.
    QString NomeArquivoSchema(TSchemaMDFe Schema, double Versao);
    // The endpoint of a service for the configured state and environment and
    // the settings' layout version; Versao becomes the version found.
    void LerServicoMDFe(TServicoMDFe Servico, double &Versao, QString &URL);
    // The version of a service in the endpoint table, as "0.00".
    QString VersaoServicoMDFe(TServicoMDFe Servico);

    // The QR-code text of a manifest: the state's QR-code address, the key
    // and the environment; in contingency, the RSA-SHA1 signature of the key.
    QString GetURLQRCode(int CUF, TfscTipoAmbiente ATipoAmbiente, TfscTipoEmissao ATipoEmissao, const QString &AChave,
                         double Versao);

    // Protocol status sets.
    static bool cStatConfirmado(int AValue);
    static bool cStatProcessado(int AValue);
    static bool cStatCancelado(int AValue);

protected:
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;
    void Notification(TFiscalComponent *AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TManifestos> m_manifestos;
    std::unique_ptr<TEventoMDFe> m_eventoMDFe;
    std::unique_ptr<TWebServices> m_webServices;
    TDAMDFeMDFe *m_damdfe = nullptr;
    // The printout's component, kept apart: a notification comes after the
    // printout's own destructor ran.
    TFiscalComponent *m_damdfeComponente = nullptr;
};

} // namespace mdfe
