#pragma once

#include "fiscal/dfe/DFeSSLTypes.h"
#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uDFeWebService.h"
#include "fiscal/dfe/uRetornoServico.h"
#include "fiscal/nfe/fscConversaoNFe.h"
#include "fiscal/nfe/uFiscalNFe.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

class TConfiguracoesNFe;
class TNFe;
class TNotasFiscais;

// The fields that the answers of most NF-e services carry.
using TRetornoNFe = TRetornoServico;

// Base of every NF-e / NFC-e call: the component's NF-e settings, the layout
// that names the service in the endpoint table, the component status shown
// while the call runs, the header rule of layout 4.00 (no SOAP header), the
// versaoDados element and the Integrador hand-over (NFC-e calls only).
//
// Executar holds the component for the call (TFiscalNFe::TChamada): a call
// made while another one of the same component runs is refused. The
// composite operations of the component and of TWebServices, which hold the
// component already, run the services with their hold.
class TNFeWebService : public TDFeWebService {
public:
    explicit TNFeWebService(TFiscalNFe &AOwner);

    bool Executar() override;
    // The call made under a hold the caller already has.
    bool Executar(const TFiscalNFe::TChamada &Chamada);
    void Clear() override;

    TConfiguracoesNFe &ConfiguracoesNFe() const;
    TFiscalNFe &FiscalNFe() const { return m_fiscalNFe; }

    TStatusFiscalNFe CodigoStatus = TStatusFiscalNFe::stIdle;
    TLayOut CodigoLayout = TLayOut::LayNfeStatusServico;

protected:
    // The call itself (the base step order); overridden by the services
    // that wrap it (the receipt polling).
    virtual bool ExecutarServico();

    void Inicializar() override;
    void DefinirURL() override;
    void DefinirParamsIntegrador() override;
    void EnviarDados() override;
    void Finalizar() override;
    QString GerarVersaoDadosSoap() override;

    TfscTipoAmbiente AmbienteConfigurado() const;
    int UFConfigurada() const;
    // The state part of the endpoint section: "SVC-AN" or "SVC-RS" in those
    // forms of emission, else the given state.
    QString UFDaSecao(const QString &UF) const;
    // The endpoint lookup: UrlServico, and NamespaceServico and SoapAction
    // when the table names them; VersaoDados the version found as "0.00".
    void LerEndpoint(const QString &Modelo, const QString &UF, TfscTipoAmbiente Ambiente, TLayOut LayOut, double Versao);
    // The layout version of a batch: its first invoice's, else the settings'.
    TfscVersaoDF VersaoDasNotas(TNotasFiscais &Notas) const;
    // The header follows the invoices' layout: the remembered element below
    // 4.00, none from 4.00 on.
    void CabecalhoDaVersao(TfscVersaoDF Versao);
    // The endpoint of a batch service: model and state of the first invoice
    // (whose environment must be the configured one, else
    // EFiscalNFeException) or of the settings; LayOutAutorizacao when the
    // component's authorisation rule holds, else LayOutAntigo.
    void DefinirURLDasNotas(TNotasFiscais &Notas, TfscVersaoDF Versao, TLayOut LayOutAutorizacao, TLayOut LayOutAntigo);
    // The 4.00 namespace and action: WSDL prefix + Servico and
    // NamespaceServico + "/" + Operacao, each only when the table gave none.
    void DefinirServico40(const QString &Servico, const QString &Operacao);
    // Both always: WSDL prefix + Servico, and the action (the namespace
    // itself when Operacao is empty).
    void DefinirServicoEAcao(const QString &Servico, const QString &Operacao = QString());
    // RespostaXml from the raw answer: the content of the first of the result
    // elements present, as XML (an answer that carries its XML as escaped
    // text is unescaped once); then VerificarSemResposta.
    void ExtrairResposta(std::initializer_list<const char *> Elementos);
    // The Integrador's parameters of an invoice: its layout version, key,
    // issue date-time and total.
    void AdicionarParamsIntegradorNFCe(const TNFe &NFe);
    // The Integrador's method for this service (homologation prefix added).
    void DefinirMetodoIntegrador(const QString &Metodo);
    // The log text of a call: each "%s" of the format, in order, takes the
    // next value (in one pass: a value is never read as a format).
    static QString FormatarLog(const char *Formato, const QStringList &Valores);
    // "dd/MM/yyyy hh:mm:ss", empty for no date.
    static QString FormatarDataHoraLog(const QDateTime &DataHora);
    // The layout version of a model's invoice version (infNFe versao).
    static TfscVersaoDF VersaoDoDocumento(double Versao);
    // Puts back the transport's TLS setting and the header element as they
    // were when the call started.
    void RestaurarTransporte();
    // The header element as it was when the call started.
    const QString &CabecalhoAnterior() const { return m_cabecalhoAnterior; }

private:
    TFiscalNFe &m_fiscalNFe;
    TSSLType m_sslTypeAnterior = LT_all;
    QString m_cabecalhoAnterior;
};
