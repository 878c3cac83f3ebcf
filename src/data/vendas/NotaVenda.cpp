/*
 * Builds the sale note report. SQL reads fill three table pipelines, one row set per sale, and a
 * layout built in code binds labels and data texts to them by pipeline name. PrepararNotasVenda
 * loads "Venda" (the sale with its joined lookups plus two computed columns), "Itens" and the
 * one-row "Configuracao", then registers them on the report before drawing the layout. The Marcar
 * functions then set the printed sales to "E": one through the module's sale dataset, the other by
 * direct SQL in one transaction.
 */
#include "data/vendas/NotaVenda.h"

#include "core/ComandosSql.h"
#include "core/uExtenso.h"
#include "core/udtmSistema.h"
#include "data/comercial/EtiquetasClientes.h"
#include "data/comercial/udtmOvani.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportSection.h"

#include <functional>

namespace {

// The rows of `sql` (parameter :ID) for each of `ids`, in that order, into a
// table pipeline, every column, then the `extras` columns with the values
// `valoresExtras` gives for each row.
void carregarPipeline(ReportTablePipeline &pipeline, const QString &sql, const QList<int> &ids,
                      const QStringList &extras = {},
                      const std::function<QVariantList(const Query &)> &valoresExtras = {})
{
    // The pipeline is cleared first, so a pipeline reused for a new print holds only these sales.
    pipeline.clear();
    bool primeira = true;
    for (const int id : ids) {
        Query consulta(dtmSistema()->IBODatabase);
        consulta.SetSQL(sql);
        consulta.ParamByName(QStringLiteral("ID")).SetValue(id);
        consulta.Open();
        // Columns come from the first sale's query. Every id runs the same SQL, so later rows line
        // up with them. With no ids, the pipeline stays cleared and has no fields.
        if (primeira) {
            QStringList campos;
            for (const Field *campo : consulta.Fields())
                campos << campo->FieldName();
            pipeline.setFields(campos + extras);
            primeira = false;
        }
        for (; !consulta.Eof(); consulta.Next()) {
            QVariantList valores;
            for (const Field *campo : consulta.Fields())
                valores << campo->Value();
            // Extra values go after the query's columns, in the same order as extras was appended
            // to the field names.
            if (valoresExtras)
                valores << valoresExtras(consulta);
            pipeline.appendRow(valores);
        }
    }
}

// "ENDEREÇO:": the client's street line as the labels print it (when it
// has a street), then district, city, state and CEP, one blank between.
QString enderecoNotaVenda(const Query &linha)
{
    // Every part is trimmed and empty parts are skipped. A client with only district and CEP
    // therefore gets just those two, one blank apart, with no stray spaces.
    const auto texto = [&linha](const char *campo) {
        return linha.FieldByName(QLatin1String(campo)).AsString().trimmed();
    };
    QStringList pecas;
    // The street line is built only when there is a street. simplified collapses runs of
    // whitespace from EnderecoEtiqueta into single blanks.
    if (!texto("TX_CLIENTE_ENDERECO").isEmpty())
        pecas << EnderecoEtiqueta(texto("TX_CLIENTE_ENDERECO"), texto("NR_CLIENTE_NUMERO"),
                                  texto("TX_CLIENTE_COMPLEMENTO"))
                     .simplified();
    for (const char *campo : {"TX_CLIENTE_BAIRRO", "TX_CLIENTE_CIDADE", "TX_CLIENTE_ESTADO", "TX_CLIENTE_CEP"})
        if (!texto(campo).isEmpty())
            pecas << texto(campo);
    return pecas.join(u' ');
}

// The codes of the orders billed into the sale, joined by " | ".
QString pedidosNotaVenda(int venda)
{
    Query vinculados(dtmSistema()->IBODatabase);
    // Only items linked to an order join, and DISTINCT drops an order billed over several lines.
    // Codes are sorted; with no linked order, the result is empty.
    vinculados.SetSQL(QStringLiteral("SELECT DISTINCT P.CD_PEDIDO FROM OVN_VENDAS_PRODUTOS I JOIN OVN_PEDIDOS P ON "
                                     "P.ID_PEDIDO = I.ID_PEDIDO WHERE I.ID_VENDA = :ID ORDER BY P.CD_PEDIDO"));
    vinculados.ParamByName(QStringLiteral("ID")).SetValue(venda);
    vinculados.Open();
    QStringList pedidos;
    for (; !vinculados.Eof(); vinculados.Next())
        pedidos << vinculados.FieldByName(QStringLiteral("CD_PEDIDO")).AsString();
    return pedidos.join(QStringLiteral(" | "));
}

// The total in words, between brackets.
QString extensoNotaVenda(double total)
{
    TExtenso extenso;
    // The total goes to TExtenso as text with two decimals, under the "0.00" pattern.
    extenso.setNumero(FormatFloat(QStringLiteral("0.00"), total));
    return QStringLiteral("(") + extenso.Extenso() + QStringLiteral(")");
}

ReportItemLabel &rotuloNota(ReportBand &banda, const QString &texto, const QRectF &area, bool negrito = true)
{
    // Names count the band's items of every kind, so they stay unique within the band. After
    // "lbl0", a data text added next is "dbt1", not "dbt0".
    auto &item = banda.add<ReportItemLabel>(QStringLiteral("lbl%1").arg(banda.items.size()), area);
    item.caption = texto;
    item.font = ReportFont(QStringLiteral("Arial"), 9, negrito);
    return item;
}

ReportItemDataText &dadoNota(ReportBand &banda, const QString &pipeline, const QString &campo, const QRectF &area,
                             const QString &mascara = QString())
{
    auto &item = banda.add<ReportItemDataText>(QStringLiteral("dbt%1").arg(banda.items.size()), area);
    // The pipeline is named, not passed, so the name must match one that PrepararNotasVenda
    // registers with setPipeline.
    item.bind(pipeline, campo);
    item.mask = mascara;
    item.font = ReportFont(QStringLiteral("Arial"), 9, false);
    return item;
}

void layoutNotaVenda(Report &relatorio)
{
    const QString venda = QStringLiteral("Venda");
    const QString valor = QStringLiteral("#,##0.00");
    relatorio.layout.page = ReportPageSetup::a4Portrait(8);
    // One note per sale: the sale's header and summary around its items.
    relatorio.layout.body->pipeline = venda;
    // Grouping on ID_VENDA gives each sale in the Venda pipeline its own header and summary
    // footer.
    ReportGroup &nota = relatorio.layout.body->addGroup(QStringLiteral("grpVenda"), QStringLiteral("ID_VENDA"));
    nota.keepTogether = true;
    ReportBand &cabecalho = nota.addHeader(QStringLiteral("bndCabecalho"), 62);
    rotuloNota(cabecalho, QStringLiteral("VENDA"), {0, 0, 190, 8}).hAlign = ReportHAlign::Center;
    rotuloNota(cabecalho, QStringLiteral("VENDA Nº"), {0, 10, 25, 5});
    dadoNota(cabecalho, venda, QStringLiteral("CD_VENDA"), {26, 10, 40, 5});
    rotuloNota(cabecalho, QStringLiteral("EMISSÃO:"), {120, 10, 25, 5});
    dadoNota(cabecalho, venda, QStringLiteral("DT_VENDA"), {146, 10, 40, 5}, QStringLiteral("dd/mm/yyyy"));
    dadoNota(cabecalho, venda, QStringLiteral("TX_CLIENTE"), {0, 17, 190, 5});
    rotuloNota(cabecalho, QStringLiteral("ENDEREÇO:"), {0, 23, 25, 5});
    dadoNota(cabecalho, venda, QStringLiteral("TX_ENDERECO_COMPLETO"), {26, 23, 164, 5});
    rotuloNota(cabecalho, QStringLiteral("PESSOA DE CONTATO:"), {0, 29, 40, 5});
    dadoNota(cabecalho, venda, QStringLiteral("TX_CONTATO"), {41, 29, 80, 5});
    rotuloNota(cabecalho, QStringLiteral("TEL:"), {125, 29, 12, 5});
    dadoNota(cabecalho, venda, QStringLiteral("TX_TELEFONE"), {138, 29, 52, 5});
    rotuloNota(cabecalho, QStringLiteral("LOCAL DE ENTREGA:"), {0, 35, 40, 5});
    dadoNota(cabecalho, venda, QStringLiteral("TX_ENDERECO_ENTREGA"), {41, 35, 149, 5});
    rotuloNota(cabecalho, QStringLiteral("END. DE COBRANÇA:"), {0, 41, 40, 5});
    dadoNota(cabecalho, venda, QStringLiteral("TX_ENDERECO_COBRANCA"), {41, 41, 149, 5});
    // Column titles at y 52 use the same x and widths as the item fields below, so each title sits
    // over its values.
    const struct {
        const char *titulo;
        double x, largura;
    } colunas[] = {{"CÓDIGO", 0, 22}, {"DESCRIÇÃO DOS PRODUTOS E/OU SERVIÇOS", 23, 90}, {"QUANT", 114, 16},
                   {"UNID", 131, 12}, {"VALOR UNIT", 144, 22}, {"VALOR TOTAL", 167, 23}};
    for (const auto &coluna : colunas)
        rotuloNota(cabecalho, QString::fromUtf8(coluna.titulo), {coluna.x, 52, coluna.largura, 5});

    // This detail band has zero height and only holds the Itens subreport. The subreport is linked
    // by ID_VENDA, so each note lists only its own sale's rows from a pipeline that holds every
    // sale's items.
    ReportSection &itens = relatorio.layout.body->addDetail(QStringLiteral("bndVenda"), 0).addSubReport(QStringLiteral("Itens"));
    itens.masterField = QStringLiteral("ID_VENDA");
    itens.detailField = QStringLiteral("ID_VENDA");
    ReportBand &detalhe = itens.addDetail(QStringLiteral("bndItens"), 5);
    const struct {
        const char *campo;
        double x, largura;
        bool valor;
    } campos[] = {{"CD_PRODUTO", 0, 22, false},  {"TX_PRODUTO", 23, 90, false}, {"NR_QUANTIDADE", 114, 16, false},
                  {"TX_UNIDADE", 131, 12, false}, {"VL_UNITARIO", 144, 22, true}, {"VL_TOTAL", 167, 23, true}};
    // Only the two money fields get the "#,##0.00" mask and right alignment; the others print as
    // they come.
    for (const auto &campo : campos) {
        auto &item = dadoNota(detalhe, QStringLiteral("Itens"), QString::fromLatin1(campo.campo),
                              {campo.x, 0, campo.largura, 5}, campo.valor ? valor : QString());
        if (campo.valor)
            item.hAlign = ReportHAlign::Right;
    }

    ReportBand &resumo = nota.addFooter(QStringLiteral("bndResumo"), 62);
    // Summary rows are 6 apart, from y 4 to y 52, with labels at x 0 and values at x 41.
    const struct {
        const char *rotulo;
        const char *pipeline;
        const char *campo;
        double y;
        const char *mascara;
    } linhas[] = {{"FRETE:", "Venda", "VL_FRETE", 4, "#,##0.00"},
                  {"DESCONTO: ", "Venda", "VL_DESCONTO", 10, "#,##0.00"},
                  {"COND. PAGAMENTO:", "Venda", "TX_FORMARECEBIMENTO", 16, ""},
                  {"PRAZO. PAGAMENTO:", "Venda", "TX_PRAZORECEBIMENTO", 22, ""},
                  {"TRANSPORTADORA:", "Venda", "TX_TRANSPORTADORA", 28, ""},
                  {"VENDEDOR:", "Venda", "TX_VENDEDOR", 34, ""},
                  {"VALOR TOTAL:", "Venda", "VL_TOTAL", 40, "#,##0.00"},
                  {"", "Venda", "TX_EXTENSO", 46, ""},
                  {"OBSERVAÇÕES:", "Venda", "TL_OBSERVACOES", 52, ""}};
    for (const auto &linha : linhas) {
        // An empty label draws nothing, which leaves the TX_EXTENSO row under VALOR TOTAL without
        // a caption.
        if (*linha.rotulo)
            rotuloNota(resumo, QString::fromUtf8(linha.rotulo), {0, linha.y, 40, 5});
        dadoNota(resumo, QString::fromLatin1(linha.pipeline), QString::fromLatin1(linha.campo),
                 {41, linha.y, 149, 5}, QString::fromLatin1(linha.mascara));
    }
    // The discount percentage is drawn on the DESCONTO row (y 10) at x 100, inside that row's
    // value column, with a percent mask.
    dadoNota(resumo, venda, QStringLiteral("PR_DESCONTO"), {100, 10, 30, 5}, QStringLiteral("0.00 %"));
}

} // namespace

QString LayoutNotaVenda(int serie)
{
    // The series is zero-padded to at least three digits: series 7 gives "Nota de Venda 007",
    // while 1234 stays "Nota de Venda 1234".
    return QStringLiteral("Nota de Venda %1").arg(serie, 3, 10, QChar(u'0'));
}

void PrepararNotaVenda(Report &relatorio, PipelinesNotaVenda &dados)
{
    // Passes a one-item list holding the module's current ID_VENDA.
    PrepararNotasVenda(relatorio, dados, {dtmOvani()->tblVendasID_VENDA.AsInteger()});
}

void PrepararNotasVenda(Report &relatorio, PipelinesNotaVenda &dados, const QList<int> &vendas)
{
    // The first sale's words and orders, also where a stored layout reads them.
    QVariantList primeira;
    // An id with no matching sale adds no row, so Venda can hold fewer notes than ids given.
    carregarPipeline(
        dados.venda,
        QStringLiteral(
            "SELECT V.*, C.TX_NOME AS TX_CLIENTE, C.TX_TELEFONE, C.TX_ENDERECO AS TX_CLIENTE_ENDERECO, "
            "C.NR_NUMERO AS NR_CLIENTE_NUMERO, C.TX_COMPLEMENTO AS TX_CLIENTE_COMPLEMENTO, "
            "C.TX_BAIRRO AS TX_CLIENTE_BAIRRO, C.TX_CIDADE AS TX_CLIENTE_CIDADE, C.TX_ESTADO AS TX_CLIENTE_ESTADO, "
            "C.TX_CEP AS TX_CLIENTE_CEP, "
            "TRIM(COALESCE(C.TX_ENDERECO, '') || ' ' || COALESCE(C.TX_CIDADE, '')) AS TX_ENDERECO_ENTREGA, "
            "TRIM(COALESCE(C.TX_ENDERECO, '') || ' ' || COALESCE(C.TX_CIDADE, '')) AS TX_ENDERECO_COBRANCA, "
            "F.TX_DESCRICAO AS TX_FORMARECEBIMENTO, P.TX_DESCRICAO AS TX_PRAZORECEBIMENTO, "
            "T.TX_NOME AS TX_TRANSPORTADORA, E.TX_NOME AS TX_VENDEDOR FROM OVN_VENDAS V "
            "LEFT JOIN QSV_CLIENTES C ON C.ID_CLIENTE = V.ID_CLIENTE "
            "LEFT JOIN QSV_FORMASRECEBIMENTO F ON F.ID_FORMARECEBIMENTO = V.ID_FORMARECEBIMENTO "
            "LEFT JOIN QSV_PRAZOSRECEBIMENTO P ON P.ID_PRAZORECEBIMENTO = V.ID_PRAZORECEBIMENTO "
            "LEFT JOIN OVN_TRANSPORTADORAS T ON T.ID_TRANSPORTADORA = V.ID_TRANSPORTADORA "
            "LEFT JOIN OVN_VENDEDORES E ON E.ID_VENDEDOR = V.ID_VENDEDOR WHERE V.ID_VENDA = :ID"),
        vendas, {QStringLiteral("TX_EXTENSO"), QStringLiteral("TX_ENDERECO_COMPLETO")}, [&primeira](const Query &linha) {
            const QString extenso = extensoNotaVenda(linha.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat());
            if (primeira.isEmpty())
                primeira = {extenso, pedidosNotaVenda(linha.FieldByName(QStringLiteral("ID_VENDA")).AsInteger())};
            return QVariantList{extenso, enderecoNotaVenda(linha)};
        });
    // Items are ordered by ID_ITEM within each sale, and the sales keep the order given.
    carregarPipeline(dados.itens,
                     QStringLiteral("SELECT I.*, P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO FROM OVN_VENDAS_PRODUTOS I "
                                    "LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO WHERE I.ID_VENDA = :ID "
                                    "ORDER BY I.ID_ITEM"),
                     vendas);
    // Configuracao always gets these two fields and one row, taken from the first sale found.
    dados.configuracao.clear();
    dados.configuracao.setFields({QStringLiteral("TX_EXTENSO"), QStringLiteral("TX_PEDIDOS")});
    dados.configuracao.appendRow(primeira);
    // The report receives pointers to dados' pipelines, not copies, under the names the layout
    // binds.
    relatorio.setPipeline(QStringLiteral("Venda"), &dados.venda);
    relatorio.setPipeline(QStringLiteral("Itens"), &dados.itens);
    relatorio.setPipeline(QStringLiteral("Configuracao"), &dados.configuracao);
    layoutNotaVenda(relatorio);
}

void MarcarVendaEmitida()
{
    Query &venda = dtmOvani()->tblVendas;
    const QString situacao = venda.FieldByName(QStringLiteral("TP_SITUACAO")).AsString();
    // C and X return without editing. Any other value, E included, is set to E and posted on the
    // current sale record.
    if (situacao == u"C" || situacao == u"X")
        return;
    venda.Edit();
    venda.FieldByName(QStringLiteral("TP_SITUACAO")).SetAsString(QStringLiteral("E"));
    venda.Post();
}

void MarcarVendasEmitidas(const QList<int> &vendas)
{
    Connection &conexao = dtmSistema()->IBODatabase;
    TransactionScope transacao(conexao);
    // Each sale gets one UPDATE. The NOT IN filter leaves C and X sales and unknown ids untouched,
    // and every updated row is stamped with the user and the current time.
    for (const int venda : vendas)
        ExecutarComando(conexao,
                        QStringLiteral("UPDATE OVN_VENDAS SET TP_SITUACAO = 'E', ID_USUARIO = :USUARIO, "
                                       "DT_ATUALIZACAO = :AGORA WHERE ID_VENDA = :ID AND TP_SITUACAO NOT IN ('C', 'X')"),
                        {{QStringLiteral("USUARIO"), dtmSistema()->IdUsuario},
                         {QStringLiteral("AGORA"), Now().toQDateTime()}, {QStringLiteral("ID"), venda}});
    // One commit covers every sale in the list.
    transacao.Commit();
}
