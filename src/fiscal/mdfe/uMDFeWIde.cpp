// Identification (ide) and issuer (emit) groups of the MDF-e writer.

#include "fiscal/mdfe/uMDFeW.h"

#include "fiscal/dfe/fscDataHora.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscMunicipios.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uMDFe.h"

namespace mdfe {

using enum TfscFormatoCampo;

namespace {

// Shared description for every UF sigla field in this file (UFIni, UFFim and the issuer's UF). It
// goes to both EscreverCampo and ValidarSiglaUF, so the field and its alert carry the same text.
const QString descricaoUF = QStringLiteral("Sigla da UF");

} // namespace

// Writes the ide group in a fixed order, so the order of these calls sets the order of the
// elements in the output. Values are read from MDFe->ide. Checks such as cUF and the UF siglas
// only add alerts through the writer and never keep a field from being written.
void TMDFeW::GerarIde()
{
    TGerador &g = Gerador;
    const TIde &ide = MDFe->ide;
    g.EscreverGrupo(QStringLiteral("ide"), QStringLiteral("#004"));
    const QString descricaoCUF = QStringLiteral("Código do UF (Unidade da Federação)");
    // cUF is written first and checked afterwards. An invalid code still goes out as given, and a
    // failed ValidarCodigoUF only adds a RegistrarAlerta entry with the same ID, tag and
    // description.
    g.EscreverCampo(fcInteiro, QStringLiteral("#005"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF, descricaoCUF);
    if (!ValidarCodigoUF(ide.cUF))
        g.RegistrarAlerta(QStringLiteral("#005"), QStringLiteral("cUF"), descricaoCUF, MsgConteudoInvalido());
    g.EscreverCampo(fcTexto, QStringLiteral("#006"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(ide.tpAmb),
                    QStringLiteral("Identificação do Ambiente"));
    g.EscreverCampo(fcTexto, QStringLiteral("#007"), QStringLiteral("tpEmit"), 1, 1, 1,
                    TipoEmitenteMDFeToStr(ide.tpEmit), QStringLiteral("Tipo do Emitente"));
    // tpTransp appears only when Layout300() holds and a transporter type is set. With ttrNenhum,
    // or on other layouts, the element is left out entirely rather than written empty.
    if (Layout300() && ide.tpTransp != TTipoTransportadorMDFe::ttrNenhum)
        g.EscreverCampo(fcTexto, QStringLiteral("#007"), QStringLiteral("tpTransp"), 1, 1, 0,
                        TipoTransportadorMDFeToStr(ide.tpTransp), QStringLiteral("Tipo de Transportador"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#008"), QStringLiteral("mod"), 2, 2, 1, ide.mod, QStringLiteral("Modelo"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#009"), QStringLiteral("serie"), 1, 3, 1, ide.serie,
                    QStringLiteral("Série do Documento Fiscal"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#010"), QStringLiteral("nMDF"), 1, 9, 1, ide.nMDF,
                    QStringLiteral("Número do Manifesto"));
    // cMDF is held as a number but written as text through IntParaStrZeros with width 8, the same
    // 8 passed in both length positions of this field.
    g.EscreverCampo(fcTexto, QStringLiteral("#011"), QStringLiteral("cMDF"), 8, 8, 1, IntParaStrZeros(ide.cMDF, 8),
                    QStringLiteral("Código numérico que compõe a Chave de Acesso"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#012"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV,
                    QStringLiteral("Digito Verificador"));
    g.EscreverCampo(fcTexto, QStringLiteral("#013"), QStringLiteral("modal"), 1, 1, 1, ModalidadeMDFeToStr(ide.modal),
                    QStringLiteral("Tipo de Modal"));
    // Date-times go through EscreverDataHoraLayout instead of EscreverCampo. The 1 here contrasts
    // with the 0 passed for dhIniViagem, which is only written when set.
    EscreverDataHoraLayout(QStringLiteral("#014"), QStringLiteral("dhEmi"), 1, ide.dhEmi, QStringLiteral("Data de emissão"));
    g.EscreverCampo(fcTexto, QStringLiteral("#015"), QStringLiteral("tpEmis"), 1, 1, 1, TipoEmissaoToStr(ide.tpEmis),
                    QStringLiteral("Forma de Emissão do DF-e"));
    g.EscreverCampo(fcTexto, QStringLiteral("#016"), QStringLiteral("procEmi"), 1, 1, 1,
                    ProcessoEmissaoToStr(ide.procEmi), QStringLiteral("Processo de emissão do DF-e"));
    g.EscreverCampo(fcTexto, QStringLiteral("#017"), QStringLiteral("verProc"), 1, 20, 1, ide.verProc,
                    QStringLiteral("Versão do Processo de emissão do DF-e"));
    g.EscreverCampo(fcTexto, QStringLiteral("#018"), QStringLiteral("UFIni"), 2, 2, 1, ide.UFIni, descricaoUF);
    // Each sigla is written first and then checked by ValidarSiglaUF with the same ID and tag, so
    // a bad sigla still reaches the output.
    ValidarSiglaUF(ide.UFIni, QStringLiteral("#018"), QStringLiteral("UFIni"), descricaoUF);
    g.EscreverCampo(fcTexto, QStringLiteral("#019"), QStringLiteral("UFFim"), 2, 2, 1, ide.UFFim, descricaoUF);
    ValidarSiglaUF(ide.UFFim, QStringLiteral("#019"), QStringLiteral("UFFim"), descricaoUF);

    // Writes one infMunCarrega group per loading municipality, in collection order. An empty
    // collection writes no group at all.
    for (const TinfMunCarregaCollectionItem &municipio : ide.infMunCarrega) {
        g.EscreverGrupo(QStringLiteral("infMunCarrega"), QStringLiteral("#020"));
        g.EscreverCampo(fcInteiro, QStringLiteral("#021"), QStringLiteral("cMunCarrega"), 7, 7, 1,
                        municipio.cMunCarrega, QStringLiteral("Código do Município de Carregamento"));
        g.EscreverCampo(fcTexto, QStringLiteral("#022"), QStringLiteral("xMunCarrega"), 2, 60, 1,
                        municipio.xMunCarrega, QStringLiteral("Nome do Município de Carregamento"));
        g.EscreverGrupo(QStringLiteral("/infMunCarrega"));
    }
    // The count check runs after the loop, so every item is written whatever the count. The 50 is
    // only handed to AlertarLimite.
    AlertarLimite(ide.infMunCarrega.Count(), 50, QStringLiteral("#020"), QStringLiteral("infMunCarrega"),
                  QStringLiteral("Informações dos Municípios de Carregamento"));

    for (const TinfPercursoCollectionItem &percurso : ide.infPercurso) {
        g.EscreverGrupo(QStringLiteral("infPercurso"), QStringLiteral("#023"));
        g.EscreverCampo(fcTexto, QStringLiteral("#024"), QStringLiteral("UFPer"), 2, 2, 1, percurso.UFPer,
                        QStringLiteral("Sigla da UF do percurso do veículo"));
        g.EscreverGrupo(QStringLiteral("/infPercurso"));
    }
    AlertarLimite(ide.infPercurso.Count(), 25, QStringLiteral("#023"), QStringLiteral("infPercurso"),
                  QStringLiteral("Informações do Percurso do MDF-e"));

    // dhIniViagem is skipped when DataVazia reports an empty date. Otherwise it is written with 0
    // in the position where dhEmi passes 1.
    if (!DataVazia(ide.dhIniViagem))
        EscreverDataHoraLayout(QStringLiteral("#024a"), QStringLiteral("dhIniViagem"), 0, ide.dhIniViagem,
                               QStringLiteral("Data e Hora previstas de Inicio da Viagem"));
    // These two indicators depend on infMDFe.versao rather than Layout300(). Each is written as
    // the literal 1 only when its flag is isnSim; any other value leaves the element out.
    if (MDFe->infMDFe.versao >= 3) {
        if (ide.indCanalVerde == TfscIndicadorSimNao::isnSim)
            g.EscreverCampo(fcTexto, QStringLiteral("#027"), QStringLiteral("indCanalVerde"), 1, 1, 0,
                            QStringLiteral("1"), QStringLiteral("Indicador de Canal Verde"));
        if (ide.indCarregaPosterior == TfscIndicadorSimNao::isnSim)
            g.EscreverCampo(fcTexto, QStringLiteral("#028"), QStringLiteral("indCarregaPosterior"), 1, 1, 0,
                            QStringLiteral("1"), QStringLiteral("Indicador de Carregamento Posterior"));
    }
    g.EscreverGrupo(QStringLiteral("/ide"));
}

// Writes the emit group: the document number through EscreverCampoCNPJCPF (which takes both IDs
// #026 and #026a), then IE and names, then the address via GerarEnderEmit, so enderEmit nests
// inside emit before it closes.
void TMDFeW::GerarEmit()
{
    TGerador &g = Gerador;
    const Temit &emit = MDFe->emit;
    g.EscreverGrupo(QStringLiteral("emit"), QStringLiteral("#025"));
    g.EscreverCampoCNPJCPF(QStringLiteral("#026"), QStringLiteral("#026a"), emit.CNPJCPF);
    // IE is reduced to its digits before writing, so separators in the stored value never reach
    // the output; fone below gets the same treatment.
    g.EscreverCampo(fcTexto, QStringLiteral("#027"), QStringLiteral("IE"), 2, 14, 1, SomenteNumeros(emit.IE),
                    QStringLiteral("Inscrição Estadual"));
    g.EscreverCampo(fcTexto, QStringLiteral("#028"), QStringLiteral("xNome"), 2, 60, 1, emit.xNome,
                    QStringLiteral("Razão Social ou Nome"));
    g.EscreverCampo(fcTexto, QStringLiteral("#029"), QStringLiteral("xFant"), 1, 60, 0, emit.xFant,
                    QStringLiteral("Nome de Fantasia"));
    GerarEnderEmit();
    g.EscreverGrupo(QStringLiteral("/emit"));
}

// Writes enderEmit from MDFe->emit.enderEmit, but cMun, xMun and UF come from local copies
// adjusted by AjustarMunicipioEmitente. Completions therefore show only in the output, and the
// document's own address stays unchanged.
void TMDFeW::GerarEnderEmit()
{
    TGerador &g = Gerador;
    const TenderEmit &ender = MDFe->emit.enderEmit;
    int cMun = ender.cMun;
    QString xMun = ender.xMun;
    QString UF = ender.UF;
    AjustarMunicipioEmitente(cMun, xMun, UF);

    g.EscreverGrupo(QStringLiteral("enderEmit"), QStringLiteral("#030"));
    g.EscreverCampo(fcTexto, QStringLiteral("#031"), QStringLiteral("xLgr"), 2, 60, 1, ender.xLgr,
                    QStringLiteral("Logradouro"));
    g.EscreverCampo(fcTexto, QStringLiteral("#032"), QStringLiteral("nro"), 1, 60, 1,
                    AjustarNumeroEndereco(Opcoes.AjustarTagNro(), ender.nro), QStringLiteral("Número"));
    g.EscreverCampo(fcTexto, QStringLiteral("#033"), QStringLiteral("xCpl"), 1, 60, 0, ender.xCpl,
                    QStringLiteral("Complemento (Endereço)"));
    g.EscreverCampo(fcTexto, QStringLiteral("#034"), QStringLiteral("xBairro"), 2, 60, 1, ender.xBairro,
                    QStringLiteral("Bairro"));
    const QString descricaoMun = QStringLiteral("Código do Município");
    g.EscreverCampo(fcInteiro, QStringLiteral("#035"), QStringLiteral("cMun"), 7, 7, 1, cMun, descricaoMun);
    // The code written is checked: the municipality files may have completed it.
    if (!ValidarCodigoMunicipio(cMun))
        g.RegistrarAlerta(QStringLiteral("#035"), QStringLiteral("cMun"), descricaoMun, MsgConteudoInvalido());
    g.EscreverCampo(fcTexto, QStringLiteral("#036"), QStringLiteral("xMun"), 1, 60, 1, xMun,
                    QStringLiteral("Nome do Município"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#037"), QStringLiteral("CEP"), 8, 8, 0, ender.CEP, QStringLiteral("CEP"));
    // UF is the local copy, though AjustarMunicipioEmitente never assigns it; there it only serves
    // as a lookup key.
    g.EscreverCampo(fcTexto, QStringLiteral("#038"), QStringLiteral("UF"), 2, 2, 1, UF, descricaoUF);
    ValidarSiglaUF(UF, QStringLiteral("#038"), QStringLiteral("UF"), descricaoUF);
    g.EscreverCampo(fcTexto, QStringLiteral("#039"), QStringLiteral("fone"), 7, 12, 0, SomenteNumeros(ender.fone),
                    QStringLiteral("Telefone"));
    g.EscreverCampo(fcTexto, QStringLiteral("#040"), QStringLiteral("email"), 1, 60, 0, ender.email,
                    QStringLiteral("Endereço de Email"));
    g.EscreverGrupo(QStringLiteral("/enderEmit"));
}

// Fills in at most one of code or name per call from the municipality files at
// Opcoes.PathArquivoMunicipios. Example: cMun 0 with a city name in xMun (not
// NomeMunicipioExterior) looks up the code from name and UF and returns, leaving the name as
// given. A nonzero cMun with an empty xMun looks up the name instead.
void TMDFeW::AjustarMunicipioEmitente(int &cMun, QString &xMun, QString &UF) const
{
    // The issuer is always in Brazil (country 1058): its values stay as they
    // are, and only the municipality files may complete them.
    if (!Opcoes.NormatizarMunicipios)
        return;
    // The early return means a missing code and a missing name are never both filled in one call.
    // The name branch is reached only when cMun is nonzero or xMun equals NomeMunicipioExterior().
    if (cMun == 0 && xMun != NomeMunicipioExterior()) {
        cMun = ObterCodigoMunicipio(xMun, UF, Opcoes.PathArquivoMunicipios);
        return;
    }
    // No name lookup is tried for CodigoMunicipioExterior.
    if (xMun.isEmpty() && cMun != CodigoMunicipioExterior)
        xMun = ObterNomeMunicipio(UF, cMun, Opcoes.PathArquivoMunicipios);
}

} // namespace mdfe
