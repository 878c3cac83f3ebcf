/*
 * Voids a range of NF-e or NFC-e numbers with the authority of the configured state.
 * DefinirDadosMsg builds and signs the inutNFe request from the service's fields and records its
 * Id in m_id, which names every file saved afterwards, so it must run before SalvarEnvio and
 * SalvarResposta. TratarResposta reads the answer and writes the ProcInutNFe proof on codes 102
 * and 563. Only on 102 does it store the voiding in the component's InutNFe and return true.
 */
#include "fiscal/nfe/uNFeInutilizacao.h"

#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/nfe/uInutNFe.h"
#include "fiscal/nfe/uRetInutNFe.h"

TNFeInutilizacao::TNFeInutilizacao(TFiscalNFe &AOwner) : TNFeWebService(AOwner)
{
    TNFeInutilizacao::Clear();
}

void TNFeInutilizacao::SetxJust(const QString &AValue)
{
    // The trimmed text is checked and kept: empty text, or text under 15 characters such as "sem
    // uso" (7), is reported through GerarException.
    const QString texto = AValue.trimmed();
    if (texto.isEmpty())
        GerarException(QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    else if (texto.size() < 15)
        GerarException(QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter "
                                      "no minimo 15 caracteres"));
    m_xJust = texto;
}

void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stNfeInutilizacao;
    CodigoLayout = TLayOut::LayNfeInutilizacao;
    SufixoEnvio = QStringLiteral("ped-inu");
    SufixoResposta = QStringLiteral("inu");
    // The return fields start from the configured environment and state, and the previous protocol
    // and proof are dropped.
    LimparRetorno(AmbienteConfigurado(), UFConfigurada());
    dhRecbto = QDateTime();
    nProt.clear();
    TextoProcInut.clear();
    ArquivoProcInut.clear();
}

void TNFeInutilizacao::DefinirURL()
{
    // Only models 55 and 65 are accepted, and 65 picks the NFCe endpoints.
    if (mod != 55 && mod != 65)
        throw EFiscalNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(mod));
    // A voiding always goes to the state's own authority.
    const TWebServicesConf &ws = ConfiguracoesNFe().WebServices();
    LerEndpoint(mod == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe"), ws.UF(), ws.Ambiente, CodigoLayout,
                VersaoDFToDbl(ConfiguracoesNFe().Geral().VersaoDF()));
}

void TNFeInutilizacao::DefinirServicoEAction()
{
    const TGeralConfNFe &geral = ConfiguracoesNFe().Geral();
    // Layout 4.00 uses its own service and operation; state code 29 with NF-e 3.10 in normal
    // emission builds its namespace from the WSDL prefix unless one is already set; every other
    // case uses NfeInutilizacao2.
    if (geral.VersaoDF() == TfscVersaoDF::ve400) {
        DefinirServico40(QStringLiteral("NFeInutilizacao4"), QStringLiteral("nfeInutilizacaoNF"));
    } else if (ConfiguracoesNFe().WebServices().UFCodigo() == 29 && geral.ModeloDF() == TfscModeloDF::moNFe
               && geral.VersaoDF() == TfscVersaoDF::ve310 && geral.FormaEmissao == TfscTipoEmissao::teNormal) {
        if (NamespaceServico.isEmpty())
            NamespaceServico = GerarPrefixoWSDL() + QStringLiteral("NfeInutilizacao");
        SoapAction = NamespaceServico + QStringLiteral("/NfeInutilizacao");
    } else {
        DefinirServicoEAcao(QStringLiteral("NfeInutilizacao2"));
    }
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    TinutNFe pedido;
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    // Environment and state come from the configuration; the year, CNPJ, model, series, range and
    // justification come from this service's fields.
    pedido.tpAmb = AmbienteConfigurado();
    pedido.cUF = UFConfigurada();
    pedido.ano = ano;
    pedido.CNPJ = CNPJ;
    pedido.mod = mod;
    pedido.serie = serie;
    pedido.nNFIni = nNFIni;
    pedido.nNFFin = nNFFin;
    pedido.xJust = m_xJust;
    pedido.Versao = VersaoDados;
    pedido.GerarXML();
    AssinarMensagem(pedido.Gerador.ArquivoFormatoXML, QStringLiteral("inutNFe"), QStringLiteral("infInut"),
                    QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
    // m_id is set only after GerarXML and names the files; until then it is empty, and so is the
    // file prefix.
    m_id = pedido.Id;
}

void TNFeInutilizacao::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeInutilizacao2Soap12"));
}

QString TNFeInutilizacao::GerarPrefixoArquivo()
{
    return SomenteNumeros(m_id);
}

QString TNFeInutilizacao::PastaInutilizacao()
{
    return ConfiguracoesNFe().Arquivos().GetPathInu(CNPJ);
}

void TNFeInutilizacao::SalvarEnvio()
{
    TNFeWebService::SalvarEnvio();
    // Besides the base copy, the request is saved again in the voiding folder as "<Id
    // digits>-ped-inu.xml" when Geral().Salvar is on.
    if (ConfiguracoesNFe().Geral().Salvar)
        FiscalNFe().SalvarXML(GerarPrefixoArquivo() + QStringLiteral("-ped-inu.xml"), MensagemDados, true,
                              PastaInutilizacao());
}

void TNFeInutilizacao::SalvarResposta()
{
    TNFeWebService::SalvarResposta();
    // The answer gets the matching "-inu.xml" copy in the same folder.
    if (ConfiguracoesNFe().Geral().Salvar)
        FiscalNFe().SalvarXML(GerarPrefixoArquivo() + QStringLiteral("-inu.xml"), RespostaXml, true, PastaInutilizacao());
}

bool TNFeInutilizacao::TratarResposta()
{
    ExtrairResposta({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    TRetInutNFe resposta;
    resposta.Leitor.Arquivo = RespostaXml;
    resposta.LerXml();
    CopiarRetorno(resposta);
    dhRecbto = resposta.dhRecbto;
    nProt = resposta.nProt;
    Mensagem = xMotivo;

    // Both codes yield a proof; declarations are stripped from the signed request and the answer,
    // so the proof carries only its own.
    if (cStat == 102 || cStat == 563) {
        TextoProcInut = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"")
                        + EscaparTextoXML(VersaoDados) + QStringLiteral("\" ") + AtributoNamespaceNFe() + u'>'
                        + DFeXml::SemDeclaracao(MensagemDados) + DFeXml::SemDeclaracao(RespostaXml) + QStringLiteral("</ProcInutNFe>");
        // A 563 answer (the range was voided before) carries no protocol: it
        // never takes the place of the proof of the earlier voiding, which
        // has the same name, and is kept beside it.
        ArquivoProcInut = PathComBarra(PastaInutilizacao()) + SomenteNumeros(m_id)
                          + (cStat == 102 ? QStringLiteral("-procInutNFe.xml") : QStringLiteral("-procInutNFe-563.xml"));
        if (ConfiguracoesNFe().Arquivos().Salvar)
            FiscalNFe().SalvarXML(ArquivoProcInut, TextoProcInut);
    }
    // Only 102 updates the component and counts as success; a 563 leaves its proof file but
    // returns false.
    if (cStat == 102)
        GuardarInutilizacaoNoComponente();
    return cStat == 102;
}

void TNFeInutilizacao::GuardarInutilizacaoNoComponente()
{
    // tpAmb and cUF are the service's own fields after the answer was read, while the request was
    // built with the configured ones.
    TinutNFe &inutilizacao = FiscalNFe().InutNFe();
    inutilizacao.tpAmb = tpAmb;
    inutilizacao.cUF = cUF;
    inutilizacao.ano = ano;
    inutilizacao.CNPJ = CNPJ;
    inutilizacao.mod = mod;
    inutilizacao.serie = serie;
    inutilizacao.nNFIni = nNFIni;
    inutilizacao.nNFFin = nNFFin;
    inutilizacao.xJust = m_xJust;
    inutilizacao.Id = m_id;
    inutilizacao.Versao = VersaoDados;
    inutilizacao.RetInutNFe.Leitor.Arquivo = TextoProcInut;
    // The reader is fed the whole proof text, with request and answer together.
    inutilizacao.RetInutNFe.LerXml();
}

QString TNFeInutilizacao::GerarMsgLog()
{
    // The state is shown by name from cUF, and the receipt time through FormatarDataHoraLog.
    return FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                       "Status Descrição: %s \r\nUF: %s \r\nRecebimento: %s \r\n",
                       {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoParaUF(cUF),
                        FormatarDataHoraLog(dhRecbto)});
}
