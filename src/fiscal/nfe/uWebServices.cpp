/*
 * Builds and owns one service object per authority operation and carries out the two composite
 * operations. Envia runs the send service. Unless a synchronous answer ended the batch, it then
 * runs the return service with the receipt number, and it collects the invoices left unconfirmed
 * in NaoConfirmadas. Inutiliza checks the CNPJ or CPF digits, fills the voiding service and runs
 * it. Both hold a TFiscalNFe::TChamada while the services run and report failures through
 * GerarException.
 */
#include "fiscal/nfe/uWebServices.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/uAdministrarCSCNFCe.h"
#include "fiscal/nfe/uDistribuicaoDFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeConsulta.h"
#include "fiscal/nfe/uNFeConsultaCadastro.h"
#include "fiscal/nfe/uNFeEnvEvento.h"
#include "fiscal/nfe/uNFeEnvioWebService.h"
#include "fiscal/nfe/uNFeInutilizacao.h"
#include "fiscal/nfe/uNFeRecepcao.h"
#include "fiscal/nfe/uNFeRetRecepcao.h"
#include "fiscal/nfe/uNFeStatusServico.h"
#include "fiscal/nfe/uNotasFiscais.h"

// The send, return, receipt and query services get the owner's invoice list, and the event service
// gets the owner's event.
TWebServices::TWebServices(TFiscalNFe &AOwner) : m_fiscal(AOwner)
{
    m_statusServico = std::make_unique<TNFeStatusServico>(AOwner);
    m_enviar = std::make_unique<TNFeRecepcao>(AOwner, AOwner.NotasFiscais());
    m_retorno = std::make_unique<TNFeRetRecepcao>(AOwner, AOwner.NotasFiscais());
    m_recibo = std::make_unique<TNFeRecibo>(AOwner, AOwner.NotasFiscais());
    m_consulta = std::make_unique<TNFeConsulta>(AOwner, AOwner.NotasFiscais());
    m_inutilizacao = std::make_unique<TNFeInutilizacao>(AOwner);
    m_consultaCadastro = std::make_unique<TNFeConsultaCadastro>(AOwner);
    m_envEvento = std::make_unique<TNFeEnvEvento>(AOwner, AOwner.EventoNFe());
    m_administrarCSC = std::make_unique<TAdministrarCSCNFCe>(AOwner);
    m_distribuicao = std::make_unique<TDistribuicaoDFe>(AOwner);
    m_envioWebService = std::make_unique<TNFeEnvioWebService>(AOwner);
}

// The explicit resets free the services in construction order; left to the language, members would
// be destroyed in reverse order.
TWebServices::~TWebServices()
{
    m_statusServico.reset();
    m_enviar.reset();
    m_retorno.reset();
    m_recibo.reset();
    m_consulta.reset();
    m_inutilizacao.reset();
    m_consultaCadastro.reset();
    m_envEvento.reset();
    m_administrarCSC.reset();
    m_distribuicao.reset();
    m_envioWebService.reset();
}

// The lot number is sent as decimal text, for example 42 becomes "42".
bool TWebServices::Envia(int ALote, bool ASincrono, bool AZipado)
{
    return Envia(QString::number(ALote), ASincrono, AZipado);
}

bool TWebServices::Envia(const QString &ALote, bool ASincrono, bool AZipado)
{
    // This chamada lives for the whole send; the overload that takes one lets a caller that
    // already holds it reuse it.
    TFiscalNFe::TChamada chamada(m_fiscal);
    return Envia(chamada, ALote, ASincrono, AZipado);
}

bool TWebServices::Envia(const TFiscalNFe::TChamada &Chamada, const QString &ALote, bool ASincrono, bool AZipado)
{
    m_fiscal.RecusarReenvioDeAutorizadas();
    // Emptied first, so after the call the list reflects this send only.
    NaoConfirmadas.clear();
    TNFeRecepcao &envio = *m_enviar;
    TNFeRetRecepcao &retorno = *m_retorno;
    envio.Clear();
    retorno.Clear();
    envio.SetidLote(ALote);
    envio.indSinc = ASincrono;
    envio.CompactarLote = AZipado;

    // A batch refused as a whole leaves every invoice unconfirmed.
    auto loteRecusado = [this](int cStat, const QString &motivo) {
        TNotasFiscais &notas = m_fiscal.NotasFiscais();
        for (int i = 0; i < notas.Count(); ++i) {
            if (!notas[i].Confirmada())
                NaoConfirmadas.append(TDocumentoNaoConfirmado{notas[i].NumID(), notas[i].NFe().ide.nNF, QString(), cStat, motivo, QString()});
        }
    };

    // After a failed send, the service's own list is used, and every unconfirmed invoice is used
    // only when that list is empty. If GerarException returns, execution goes on to the
    // synchronous check.
    if (!envio.Executar(Chamada)) {
        NaoConfirmadas = envio.NaoConfirmadas;
        if (NaoConfirmadas.isEmpty())
            loteRecusado(envio.cStat, envio.Mensagem);
        m_fiscal.GerarException(envio.Mensagem);
    }
    // A synchronous send stops here unless a receipt number came back with cStat 103; in that case
    // the batch is polled like an asynchronous one.
    if (ASincrono && (envio.nRec().isEmpty() || envio.cStat != 103)) {
        NaoConfirmadas = envio.NaoConfirmadas;
        return true;
    }

    retorno.SetnRec(envio.nRec());
    // The result is kept aside so that NaoConfirmadas is copied from the return service even when
    // polling failed.
    const bool processado = retorno.Executar(Chamada);
    NaoConfirmadas = retorno.NaoConfirmadas;
    // An empty list with any cStat other than 104 marks every unconfirmed invoice with the
    // return's status and message.
    if (NaoConfirmadas.isEmpty() && retorno.cStat != 104)
        loteRecusado(retorno.cStat, retorno.Mensagem);
    if (!processado)
        m_fiscal.GerarException(retorno.Mensagem);
    // Every path that reaches this point returns true; failures show only through GerarException
    // and NaoConfirmadas.
    return true;
}

void TWebServices::Inutiliza(const QString &CNPJ, const QString &AJustificativa, int Ano, int Modelo, int Serie,
                             int NumeroInicial, int NumeroFinal)
{
    // Punctuation is stripped before validation, and the same digits are stored in the service and
    // shown in the exception text.
    const QString digitos = SomenteNumeros(CNPJ);
    if (!ValidarCNPJouCPF(digitos))
        throw EFiscalNFeException(QStringLiteral("CNPJ: ") + digitos + QStringLiteral(", inválido."));

    // The chamada is taken only after validation, so a bad CNPJ throws before it is held.
    TFiscalNFe::TChamada chamada(m_fiscal);
    TNFeInutilizacao &inutilizacao = *m_inutilizacao;
    inutilizacao.CNPJ = digitos;
    inutilizacao.mod = Modelo;
    inutilizacao.serie = Serie;
    inutilizacao.ano = Ano;
    inutilizacao.nNFIni = NumeroInicial;
    inutilizacao.nNFFin = NumeroFinal;
    inutilizacao.SetxJust(AJustificativa);
    if (!inutilizacao.Executar(chamada))
        m_fiscal.GerarException(inutilizacao.Mensagem);
}
