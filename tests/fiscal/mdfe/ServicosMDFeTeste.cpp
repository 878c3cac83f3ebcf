/*
 * Sets up the service fixture and the helpers that build manifests and events for it. The
 * constructor points the program folder variable at a temporary folder, writes the service table
 * there and configures the component with the test authority's CA and folders. NovoManifesto turns
 * the sample road header and vehicles into an SP to RJ manifest carrying the given NF-e keys.
 * Autorizar runs the asynchronous pair of services. NovoEvento replaces whatever event request the
 * component holds. An event's protocol comes from its manifest, so events need an authorised
 * manifest.
 */
#include "ServicosMDFeTeste.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeRecepcao.h"
#include "fiscal/mdfe/uMDFeRetRecepcao.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uWebServicesMDFe.h"

#include "support/FiscalFixtures.h"
#include "support/ServicosFiscaisTeste.h"
#include "support/TestCertificates.h"

#include <QFile>

using namespace mdfe;

// pastaPrograma is built from the variable name and the program folder's path, encoded as a file
// name.
ServicosMDFeTeste::ServicosMDFeTeste() : pastaPrograma("OVANI_PROGRAM_DIR", QFile::encodeName(programa.path()))
{
    // The service table is written into the program folder before Configurar is called.
    sefaz.GravarTabelaServicos(programa.path());
    ServicosFiscaisTeste::Configurar(fiscal, sefaz.ArquivoCA(), programa.file(QStringLiteral("MDFe")), log, tratarErros);
    TConfiguracoesMDFe &conf = fiscal.Configuracoes();
    // The emitted manifests and the events each get their own folder under the program folder.
    conf.Arquivos().PathMDFe = programa.file(QStringLiteral("MDFe/Emitidas"));
    conf.Arquivos().PathEvento = programa.file(QStringLiteral("MDFe/Eventos"));
}

// Two consecutive NF-e numbers, e.g. Base 501 gives keys for 501 and 502.
QStringList ServicosMDFeTeste::DuasChavesNFe(int Base)
{
    return {ChaveValida(55, Base), ChaveValida(55, Base + 1)};
}

Manifesto &ServicosMDFeTeste::NovoManifesto(int Numero, const QStringList &ChavesNFe)
{
    // Add appends to the component's manifest list and gives the new item, which the caller keeps
    // by reference.
    Manifesto &item = fiscal.Manifestos().Add();
    TMDFe &m = item.MDFe();
    // The sample header and vehicles are filled first; the fields below overwrite them.
    PreencherCabecalho(m, TModalidadeMDFe::modRodoviario, TTipoEmitenteMDFe::emiCargaPropria);
    PreencherVeiculosDaAmostra(m);
    m.ide.cUF = 35;
    m.ide.nMDF = Numero;
    // e.g. Numero 101 gives cMDF 20000101.
    m.ide.cMDF = 20000000 + Numero;
    // Emitted today at 09:15, in the fiscal date-time form.
    m.ide.dhEmi = DataHoraFiscal(QDate::currentDate(), QTime(9, 15));
    m.ide.UFIni = QStringLiteral("SP");
    m.ide.UFFim = QStringLiteral("RJ");
    // No route states between the start state and the end state.
    m.ide.infPercurso.Clear();
    // Overwrites the first loading municipality, so one must already exist after
    // PreencherCabecalho.
    m.ide.infMunCarrega[0].cMunCarrega = 3550308;
    m.ide.infMunCarrega[0].xMunCarrega = QStringLiteral("São Paulo");
    m.emit.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
    m.emit.xNome = QString::fromUtf8(TestCertificates::kRazaoSocial);
    m.emit.enderEmit.cMun = 3550308;
    m.emit.enderEmit.xMun = QStringLiteral("São Paulo");
    m.emit.enderEmit.UF = QStringLiteral("SP");
    m.emit.enderEmit.CEP = 1310100;
    // The single unloading municipality filled by the header receives every given NF-e key.
    TinfMunDescargaCollectionItem &descarga = m.infDoc.infMunDescarga[0];
    descarga.cMunDescarga = 3304557;
    descarga.xMunDescarga = QStringLiteral("Rio de Janeiro");
    for (const QString &chave : ChavesNFe)
        descarga.infNFe.Add().chNFe = chave;
    // The total of NF-e always equals the number of keys given.
    m.tot.qNFe = int(ChavesNFe.size());
    m.tot.vCarga = 3500.5;
    m.tot.qCarga = 1250.75;
    m.tot.cUnid = TfscUnidadeMedida::uKG;
    return item;
}

// Asynchronous path: when the reception fails, no receipt query is made; otherwise the receipt
// number from the reception goes to the return query, whose result is returned.
bool ServicosMDFeTeste::Autorizar(const QString &Lote)
{
    TMDFeRecepcao &envio = fiscal.WebServices().ServicoEnvio();
    envio.indSinc = false;
    envio.SetidLote(Lote);
    if (!envio.Executar())
        return false;
    TMDFeRetRecepcao &retorno = fiscal.WebServices().ServicoRetorno();
    retorno.SetnRec(envio.nRec());
    return retorno.Executar();
}

TInfEvento &ServicosMDFeTeste::NovoEvento(const Manifesto &Item, TfscTpEvento Tipo)
{
    TEventoMDFe &pedido = fiscal.EventoMDFe();
    // Clears the component's request, so it holds only the new event.
    pedido.Evento.Clear();
    TInfEvento &evento = pedido.Evento.Add().InfEvento;
    evento.tpAmb = TfscTipoAmbiente::taHomologacao;
    evento.CNPJ = QString::fromLatin1(TestCertificates::kCNPJ);
    evento.chMDFe = Item.NumID();
    evento.dhEvento = DataHoraFiscal(QDate::currentDate(), QTime::currentTime());
    evento.tpEvento = Tipo;
    evento.nSeqEvento = 1;
    evento.versaoEvento = QStringLiteral("3.00");
    TDetEvento &det = evento.detEvento;
    // The manifest's protocol; it stays empty unless the manifest was authorised first.
    det.nProt = Item.MDFe().procMDFe.nProt;
    // A closing event gets today's date, state 33 and municipality 3304557, the unloading
    // municipality of NovoManifesto. Every other type gets only a justification.
    if (Tipo == TfscTpEvento::teEncerramento) {
        det.dtEnc = QDateTime(QDate::currentDate(), QTime());
        det.cUF = 33;
        det.cMun = 3304557;
    } else {
        det.xJust = QStringLiteral("Carga transferida para outro veículo");
    }
    return evento;
}

QString ServicosMDFeTeste::LerArquivo(const QString &Caminho) const
{
    return ServicosFiscaisTeste::LerArquivo(Caminho);
}

QStringList ServicosMDFeTeste::ArquivosEm(const QString &Pasta) const
{
    // Pasta is taken relative to the program folder.
    return ServicosFiscaisTeste::ArquivosEm(programa.file(Pasta));
}
