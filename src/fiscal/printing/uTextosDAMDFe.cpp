/*
 * Builds the printable texts of the DAMDFE and of its event printouts from an MDF-e or an event.
 * It covers the issuer's lines, the protocol or contingency line, the modal and weight titles,
 * plates and RNTRC per vehicle, and column lists for drivers, toll vouchers and insurance. It also
 * covers documents per unloading municipality, the observation text, the status stamp, and event
 * titles and descriptions. Each function only returns strings for the report layout to place. In
 * TColunasDAMDFe, the same index in each list describes the same entry.
 */
#include "fiscal/printing/uTextosDAMDFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/uInfEventoMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uFiscalDFeReport.h"

#include <QDateTime>
#include <QRegularExpression>

namespace mdfe {

namespace {

QString PlacaDAMDFe(const TVeiculoRodoviario &Veiculo)
{
    const QString placa = Veiculo.placa.toUpper();
    // The plate is cut after 3 characters and keeps the next 4. For example, "abc1d23" with UF
    // "SP" gives "ABC-1D23 - SP"; any characters past the seventh are dropped.
    return placa.left(3) + u'-' + placa.mid(3, 4) + QStringLiteral(" - ") + Veiculo.UF;
}

QString ChaveAgrupadaDAMDFe(const QString &Chave)
{
    // Only the digits of the key are kept before it is grouped for printing.
    return FormatarChaveAcesso(SomenteNumeros(Chave));
}

} // namespace

QStringList DadosEmitenteDAMDFe(const TMDFe &MDFe, const TFiscalDFeReport &Componente)
{
    const TenderEmit &e = MDFe.emit.enderEmit;
    QStringList linhas;
    QString rua = e.xLgr;
    // Only a number that is exactly "0" after trimming is left out of the street line.
    if (e.nro.trimmed() != QLatin1String("0"))
        rua += QStringLiteral(", ") + e.nro;
    linhas << rua;
    // The complement and district lines are skipped when blank. The later lines are always added,
    // even when their values are empty.
    if (!e.xCpl.trimmed().isEmpty())
        linhas << e.xCpl;
    if (!e.xBairro.trimmed().isEmpty())
        linhas << e.xBairro;
    linhas << QStringLiteral("CEP: ") + FormatarCEP(e.CEP) + QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") + e.UF;
    linhas << QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(MDFe.emit.CNPJCPF);
    linhas << QStringLiteral("INSCRIÇÃO ESTADUAL: ") + MDFe.emit.IE;
    linhas << QStringLiteral("TELEFONE: ") + FormatarFone(e.fone);
    if (!Componente.Site.trimmed().isEmpty())
        linhas << QStringLiteral("SITE: ") + Componente.Site;
    if (!Componente.Email.trimmed().isEmpty())
        linhas << QStringLiteral("E-MAIL: ") + Componente.Email;
    return linhas;
}

QString ProtocoloDAMDFe(const TMDFe &MDFe, const QString &Protocolo, bool &Contingencia)
{
    // The caller reads `Contingencia` back; it is true for every emission type other than normal.
    Contingencia = MDFe.ide.tpEmis != TfscTipoEmissao::teNormal;
    if (Contingencia)
        return QStringLiteral("Impressão em contingência. Obrigatória a autorização em 168 horas após esta Emissão (")
               + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) + u')';
    // A protocol passed in takes precedence over the one held in procMDFe.
    if (!Protocolo.trimmed().isEmpty())
        return Protocolo;
    const TProcMDFe &p = MDFe.procMDFe;
    // The receipt date is left off when DataVazia reports it as empty.
    return p.nProt + QStringLiteral("   ") + (DataVazia(p.dhRecbto) ? QString() : FormatarDataHora(p.dhRecbto));
}

QString ModalDAMDFe(TModalidadeMDFe Modal)
{
    switch (Modal) {
    case TModalidadeMDFe::modRodoviario: return QStringLiteral("MODAL RODOVIÁRIO DE CARGA");
    case TModalidadeMDFe::modAereo: return QStringLiteral("MODAL AÉREO DE CARGA");
    case TModalidadeMDFe::modAquaviario: return QStringLiteral("MODAL AQUAVIÁRIO DE CARGA");
    case TModalidadeMDFe::modFerroviario: return QStringLiteral("MODAL FERROVIÁRIO DE CARGA");
    }
    return QString();
}

QString TituloPesoDAMDFe(TfscUnidadeMedida Unidade)
{
    return Unidade == TfscUnidadeMedida::uTON ? QStringLiteral("PESO TOTAL (Ton)") : QStringLiteral("PESO TOTAL (Kg)");
}

QStringList PlacasDAMDFe(const TMDFe &MDFe)
{
    // The tractor comes first, then the trailers in list order. RNTRCDAMDFe keeps the same order,
    // so the lines pair up.
    QStringList linhas{PlacaDAMDFe(MDFe.rodo.veicTracao)};
    for (const TveicReboqueCollectionItem &reboque : MDFe.rodo.veicReboque)
        linhas << PlacaDAMDFe(reboque);
    return linhas;
}

QStringList RNTRCDAMDFe(const TMDFe &MDFe)
{
    const Trodo &rodo = MDFe.rodo;
    QString tracao = rodo.veicTracao.prop.RNTRC;
    if (tracao.trimmed().isEmpty())
        tracao = MDFe.infMDFe.versao >= 3 ? rodo.infANTT.RNTRC : rodo.RNTRC;
    QStringList linhas{tracao};
    for (const TveicReboqueCollectionItem &reboque : rodo.veicReboque)
        linhas << (reboque.prop.RNTRC.trimmed().isEmpty() ? rodo.RNTRC : reboque.prop.RNTRC);
    return linhas;
}

TColunasDAMDFe CondutoresDAMDFe(const TMDFe &MDFe)
{
    TColunasDAMDFe colunas;
    for (const TcondutorCollectionItem &condutor : MDFe.rodo.veicTracao.condutor) {
        colunas.primeira << FormatarCPF(condutor.CPF);
        colunas.segunda << condutor.xNome;
    }
    return colunas;
}

TColunasDAMDFe ValePedagioDAMDFe(const TMDFe &MDFe)
{
    const Trodo &rodo = MDFe.rodo;
    // The vouchers come from rodo.valePed when it lists any device, and from infANTT otherwise.
    const TvalePed &vale = rodo.valePed.disp.isEmpty() ? rodo.infANTT.valePed : rodo.valePed;
    TColunasDAMDFe colunas;
    for (const TdispCollectionItem &disp : vale.disp) {
        colunas.primeira << FormatarCNPJouCPF(disp.CNPJPg);
        colunas.segunda << FormatarCNPJ(disp.CNPJForn);
        colunas.terceira << disp.nCompra;
    }
    return colunas;
}

QString ResponsavelSeguroDAMDFe(const TMDFe &MDFe)
{
    // Only the first insurance's party responsible is printed; with no insurance the text is
    // empty.
    return MDFe.seg.isEmpty() ? QString() : ResponsavelSeguroMDFeToDescricao(MDFe.seg[0].respSeg);
}

TColunasDAMDFe SegurosDAMDFe(const TMDFe &MDFe)
{
    TColunasDAMDFe colunas;
    for (const TsegCollectionItem &seguro : MDFe.seg) {
        QStringList averbacoes;
        for (const TaverCollectionItem &averbacao : seguro.aver)
            averbacoes << averbacao.nAver;
        colunas.primeira << seguro.xSeg;
        colunas.segunda << seguro.nApol;
        // All endorsements of one policy share a single cell, separated by "; ".
        colunas.terceira << averbacoes.join(QStringLiteral("; "));
    }
    return colunas;
}

void DocumentosDAMDFe(const TinfMunDescargaCollectionItem &Municipio, const QString &CNPJEmitente,
                      QStringList &Esquerda, QStringList &Direita)
{
    // Documents are listed in the order CT-e, CT, NF-e, NF, MDF-e. The padded labels keep the
    // numbers aligned in a fixed-pitch font.
    QStringList todos;
    for (const TinfCTeCollectionItem &cte : Municipio.infCTe)
        todos << QStringLiteral("CT-e          ") + ChaveAgrupadaDAMDFe(cte.chCTe);
    for (const TinfCTCollectionItem &ct : Municipio.infCT)
        todos << QStringLiteral("CT            ") + FormatarCNPJ(CNPJEmitente) + QStringLiteral(" - ")
                     + QString::number(ct.serie) + u'-' + ct.nCT;
    for (const TinfNFeCollectionItem &nfe : Municipio.infNFe)
        todos << QStringLiteral("NF-e          ") + ChaveAgrupadaDAMDFe(nfe.chNFe);
    for (const TinfNFCollectionItem &nf : Municipio.infNF)
        todos << QStringLiteral("NF            ") + FormatarCNPJ(nf.CNPJ) + QStringLiteral(" - ")
                     + QString::number(nf.serie) + u'-' + QString::number(nf.nNF);
    for (const TinfMDFeTranspCollectionItem &mdfe : Municipio.infMDFeTransp)
        todos << QStringLiteral("MDF-e         ") + ChaveAgrupadaDAMDFe(mdfe.chMDFe);
    Esquerda.clear();
    Direita.clear();
    // The outputs are cleared and then alternately filled. For example, five documents put indexes
    // 0, 2 and 4 on the left and 1 and 3 on the right.
    for (qsizetype i = 0; i < todos.size(); ++i)
        (i % 2 == 0 ? Esquerda : Direita) << todos.at(i);
}

QString ObservacaoDAMDFe(const QString &infCpl)
{
    // The pattern matches the escaped text "&lt;BR&gt;" in any case; being static, it is compiled
    // only once.
    static const QRegularExpression quebra(QStringLiteral("&lt;BR&gt;"), QRegularExpression::CaseInsensitiveOption);
    QString texto = infCpl;
    texto.replace(quebra, QStringLiteral("\n"));
    texto.replace(u';', u'\n');
    return texto;
}

QString MensagemStatusDAMDFe(const TMDFe &MDFe, bool Cancelada, bool Encerrado)
{
    // The homologation environment overrides every other status.
    if (MDFe.ide.tpAmb == TfscTipoAmbiente::taHomologacao)
        return QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    const TProcMDFe &p = MDFe.procMDFe;
    if (p.cStat < 1)
        return QStringLiteral("MDF-E NÃO ENVIADO PARA SEFAZ");
    QString mensagem;
    // These checks run in sequence, so later ones overwrite earlier ones. Cancelada with cStat 100
    // and Encerrado yields "ENCERRADO"; cStat 204 yields xMotivo even when Cancelada; cStat 100
    // with neither flag yields empty text.
    if (p.cStat == 101 || Cancelada)
        mensagem = QStringLiteral("MDF-e CANCELADO");
    if (p.cStat == 100 && Encerrado)
        mensagem = QStringLiteral("MDF-e ENCERRADO");
    if (p.cStat == 110)
        mensagem = QStringLiteral("MDF-e DENEGADO");
    if (p.cStat != 100 && p.cStat != 101 && p.cStat != 110)
        mensagem = p.xMotivo;
    return mensagem;
}

QStringList TitulosEventoMDFe(TfscTpEvento Tipo)
{
    switch (Tipo) {
    case TfscTpEvento::teCancelamento:
        return {QStringLiteral("CANCELAMENTO"),
                QStringLiteral("Não possui valor fiscal, simples representação do Cancelamento indicado abaixo."),
                QStringLiteral("CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ AUTORIZADORA.")};
    case TfscTpEvento::teEncerramento:
        return {QStringLiteral("ENCERRAMENTO"),
                QStringLiteral("Não possui valor fiscal, simples representação do Encerramento indicado abaixo."),
                QStringLiteral("CONSULTE A AUTENTICIDADE DO ENCERRAMENTO NO SITE DA SEFAZ AUTORIZADORA.")};
    case TfscTpEvento::teInclusaoCondutor:
        return {QStringLiteral("INCLUSÃO DE CONDUTOR"),
                QStringLiteral("Não possui valor fiscal, simples representação da Inclusão de Condutor indicada abaixo."),
                QStringLiteral("CONSULTE A AUTENTICIDADE DA INCLUSÃO DE CONDUTOR NO SITE DA SEFAZ AUTORIZADORA.")};
    // Any event type not named above is titled as a correction letter.
    default:
        return {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"),
                QStringLiteral("Não possui valor fiscal, simples representação do evento indicado abaixo."),
                QStringLiteral("CONSULTE A AUTENTICIDADE DA CARTA DE CORREÇÃO ELETRÔNICA NO SITE DA SEFAZ AUTORIZADORA.")};
    }
}

QString DescricaoEventoImpressaMDFe(const TInfEvento &Evento)
{
    const TDetEvento &d = Evento.detEvento;
    switch (Evento.tpEvento) {
    case TfscTpEvento::teCancelamento:
        return QStringLiteral("Protocolo do MDFe Cancelado: ") + d.nProt + u'\n'
               + QStringLiteral("Motivo do Cancelamento     : ") + d.xJust;
    case TfscTpEvento::teEncerramento:
        return QStringLiteral("Protocolo do MDFe Encerrado: ") + d.nProt + u'\n'
               + QStringLiteral("Data do Encerramento       : ") + FormatarData(d.dtEnc) + u'\n'
               + QStringLiteral("Código da UF               : ") + QString::number(d.cUF) + u'\n'
               + QStringLiteral("Código do Município        : ") + QString::number(d.cMun);
    case TfscTpEvento::teInclusaoCondutor:
        return QStringLiteral("Dados do Motorista\nCPF : ") + d.CPF + QStringLiteral("\nNome: ") + d.xNome;
    // Event types without a case here print no description.
    default: return QString();
    }
}

} // namespace mdfe
