/*
 * Runs one query of a batch receipt. Inicializar reads the document version from the invoices and
 * builds the header, and the URL and service are chosen by layout and version. The request is the
 * receipt-number message, and LerRetornoRecibo reads the answer once.
 */
#include "fiscal/nfe/uNFeRecibo.h"

#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"

TNFeRecibo::TNFeRecibo(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais)
    : TReciboDFe(AOwner, QStringLiteral("NFe")), m_notasFiscais(ANotasFiscais)
{
    TNFeRecibo::Clear();
}

TNFeRecibo::~TNFeRecibo() = default;

void TNFeRecibo::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stNFeRecibo;
    CodigoLayout = TLayOut::LayNfeRetRecepcao;
    LimparRecibo();
}

void TNFeRecibo::Inicializar()
{
    m_versaoDF = VersaoDasNotas(m_notasFiscais);
    TNFeWebService::Inicializar();
    CabecalhoDaVersao(m_versaoDF);
}

void TNFeRecibo::DefinirURL()
{
    tpAmb = AmbienteConfigurado();
    DefinirURLDasNotas(m_notasFiscais, m_versaoDF, TLayOut::LayNfeRetAutorizacao, TLayOut::LayNfeRetRecepcao);
}

void TNFeRecibo::DefinirServicoEAction()
{
    // The reception layout keeps the version-2 service; otherwise versions before 4.00 use
    // NfeRetAutorizacao, and 4.00 has its own service and action.
    if (CodigoLayout == TLayOut::LayNfeRetRecepcao)
        DefinirServicoEAcao(QStringLiteral("NfeRetRecepcao2"));
    else if (m_versaoDF != TfscVersaoDF::ve400)
        DefinirServicoEAcao(QStringLiteral("NfeRetAutorizacao"));
    else
        DefinirServico40(QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("nfeRetAutorizacaoLote"));
}

void TNFeRecibo::DefinirDadosMsg()
{
    GerarPedidoRecibo(AtributoNamespaceNFe());
}

void TNFeRecibo::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeRetAutorizacaoLote12"));
}

bool TNFeRecibo::TratarResposta()
{
    ExtrairResposta({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    return LerRetornoRecibo();
}
