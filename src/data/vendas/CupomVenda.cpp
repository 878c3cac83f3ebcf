/*
 * Builds a sale receipt as text lines, turns them into bytes and sends them to a device, a file or
 * a CUPS queue. LinhasCupomVenda reads the current sale, the settings and separate queries for the
 * items, instalments, seller, client and payment form, and appends sections in a fixed order.
 * BytesCupomVenda strips accents, encodes the lines as Latin-1 and frames them with fixed printer
 * bytes. EnviarImpressora40 writes one copy. ImprimirCupomVenda uses the server's time, prints the
 * copies, then sets the sale's status to "E" unless it is "X" or "C".
 */
#include "data/vendas/CupomVenda.h"

#include "core/FuncoesTexto.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Query.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

// 43 dashes: the line width that the fixed layouts below add up to.
const QString Traco = QString(43, u'-');

QString campoCupom(Dataset &linha, const char *campo)
{
    return linha.FieldByName(QString::fromLatin1(campo)).AsString();
}

double numeroCupom(Dataset &linha, const char *campo)
{
    return linha.FieldByName(QString::fromLatin1(campo)).AsFloat();
}

// Right alignment pads on the left and never cuts.
QString direita(const QString &texto, int largura)
{
    // Longer text is kept whole and pushes the line past its width.
    return texto.rightJustified(largura, u' ');
}

// A 28-character label and its amount in 15.
QString linhaValor(const QString &rotulo, double valor)
{
    // The label is cut to 28 characters and the amount padded to 15, which makes 43, one Traco.
    return rotulo.leftJustified(28, u' ', true) + direita(FormatFloat(QStringLiteral("#,##0.00"), valor), 15);
}

void lerCupom(Query &consulta, const QString &sql, const QVariant &id)
{
    consulta.SetSQL(sql);
    consulta.ParamByName(QStringLiteral("ID")).SetValue(id);
    consulta.Open();
}

// One line per item in ID_ITEM order for the current sale's ID_VENDA. The left join keeps an item
// whose product row is missing.
void linhasItens(QStringList &linhas)
{
    Query itens(dtmSistema()->IBODatabase);
    lerCupom(itens,
             QStringLiteral("SELECT I.NR_QUANTIDADE, I.VL_UNITARIO, I.PR_DESCONTO, I.VL_TOTAL, P.CD_PRODUTO, "
                            "P.TX_DESCRICAO, P.TX_DESCRICAO_REDUZIDA FROM OVN_VENDAS_PRODUTOS I LEFT JOIN "
                            "OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO WHERE I.ID_VENDA = :ID ORDER BY I.ID_ITEM"),
             dtmOvani()->tblVendasID_VENDA.AsInteger());
    for (; !itens.Eof(); itens.Next()) {
        // The short description when set, otherwise the full one. left(16) followed by the
        // truncating leftJustified(11) prints at most 11 characters.
        QString descricao = campoCupom(itens, "TX_DESCRICAO_REDUZIDA");
        if (descricao.isEmpty())
            descricao = campoCupom(itens, "TX_DESCRICAO");
        // Columns are quantity 3, code 6, description 11, unit price 6, discount 3 and total 9,
        // joined by single spaces, 43 when nothing overflows. Wider numbers or codes are not cut.
        linhas << direita(FloatToStr(numeroCupom(itens, "NR_QUANTIDADE")), 3) + u' '
                      + direita(campoCupom(itens, "CD_PRODUTO"), 6) + u' '
                      + descricao.left(16).leftJustified(11, u' ', true) + u' '
                      + direita(FormatFloat(QStringLiteral("##0.00"), numeroCupom(itens, "VL_UNITARIO")), 6) + u' '
                      + direita(FormatFloat(QStringLiteral("#0%"), numeroCupom(itens, "PR_DESCONTO")), 3) + u' '
                      + direita(FormatFloat(QStringLiteral("##,##0.00"), numeroCupom(itens, "VL_TOTAL")), 9);
    }
}

void linhasRecebimentos(QStringList &linhas)
{
    // This sale's instalments (TP_LANCAMENTO 'OVN', TP_RECEBIMENTO 'R') by due date, each with its
    // payment form's name and whether that form prints the due date.
    Query parcelas(dtmSistema()->IBODatabase);
    lerCupom(parcelas,
             QStringLiteral("SELECT R.DT_VENCIMENTO, R.VL_DOCUMENTO, F.TX_DESCRICAO, F.TP_IMPRESSAO FROM "
                            "QSV_RECEBIMENTOS R LEFT JOIN QSV_FORMASRECEBIMENTO F ON F.ID_FORMARECEBIMENTO = "
                            "R.ID_FORMA_DEBITO WHERE R.ID_LANCAMENTO = :ID AND R.TP_LANCAMENTO = 'OVN' AND "
                            "R.TP_RECEBIMENTO = 'R' ORDER BY R.DT_VENCIMENTO"),
             dtmOvani()->tblVendasID_VENDA.AsInteger());
    linhas << QStringLiteral("RECEBIMENTOS") << Traco;
    // The form's name takes 20 columns. Then comes the due date with two spaces before and one
    // after, 13 columns, when TP_IMPRESSAO is "S", else 13 blanks, so the amounts line up. The
    // amount takes 10 columns, 43 in all.
    for (; !parcelas.Eof(); parcelas.Next())
        linhas << campoCupom(parcelas, "TX_DESCRICAO").leftJustified(20, u' ', true)
                      + (campoCupom(parcelas, "TP_IMPRESSAO") == u"S"
                             ? QStringLiteral("  ")
                                   + parcelas.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().toString(
                                       QStringLiteral("dd/MM/yyyy"))
                                   + u' '
                             : QString(13, u' '))
                      + direita(FormatFloat(QStringLiteral("0.00"), numeroCupom(parcelas, "VL_DOCUMENTO")), 10);
}

// Adds nothing when the client's row is missing; the referral line appears only when it is set.
void linhasCliente(QStringList &linhas, int cliente)
{
    Query linha(dtmSistema()->IBODatabase);
    lerCupom(linha, QStringLiteral("SELECT * FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"), cliente);
    if (linha.IsEmpty())
        return;
    linhas << Traco << QStringLiteral("Cliente: ") + campoCupom(linha, "TX_NOME")
           << campoCupom(linha, "TX_ENDERECO") + QStringLiteral(" - ") + campoCupom(linha, "TX_BAIRRO")
           << campoCupom(linha, "TX_CIDADE") + QStringLiteral(" - ") + campoCupom(linha, "TX_ESTADO")
           << QStringLiteral("CNPJ: ") + campoCupom(linha, "TX_CNPJ");
    if (!campoCupom(linha, "TX_INDICACAO").isEmpty())
        linhas << Traco << QStringLiteral("Indicado por: ") + campoCupom(linha, "TX_INDICACAO");
}

// A read by id of the name a code table gives.
QString nomeCupom(const QString &sql, int id)
{
    // Id 0 means none is set and skips the query.
    if (id == 0)
        return QString();
    Query linha(dtmSistema()->IBODatabase);
    lerCupom(linha, sql, id);
    // The first column of the first row, whatever its name.
    return linha.IsEmpty() ? QString() : linha.Fields().front()->AsString();
}

// Shown for a negative total: the voucher's value prints as -total, a positive number. Its
// validity in days comes from the current point-of-sale row, or is 0 when that dataset is closed
// or empty.
void linhasVale(QStringList &linhas, const QDateTime &agora, const QString &codigo, double total)
{
    const QString branca43(43, u' ');
    const QString branca = QStringLiteral(" ");
    Query &ponto = dtmOvani()->tblPontosVenda;
    const double validade =
        ponto.Active() && !ponto.IsEmpty() ? ponto.FieldByName(QStringLiteral("NR_VALIDADE_VALE")).AsFloat() : 0;
    linhas << QString() << QStringLiteral(" =  =  =  =  =  =  =  =  =  =  =  =  =  =  =  = ") << QString() << Traco
           << branca43 << branca43 << QStringLiteral("       V A L E   D E   C L I E N T E       ") << branca43
           << branca43 << Traco
           << agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("                  COD:") + codigo
           << Traco << branca << branca << branca << branca
           << QStringLiteral("          Valor do Vale: ") + FormatFloat(QStringLiteral("0.00"), -total) << branca
           << QStringLiteral("          Valido por: ") + FormatFloat(QStringLiteral("###"), validade)
                  + QStringLiteral(" dias")
           << branca << branca << branca << branca << QStringLiteral("         -------------------------")
           << QStringLiteral("              Gerente da Loja") << branca << branca << Traco;
}

} // namespace

QStringList LinhasCupomVenda(const QDateTime &agora)
{
    TdtmOvani &ovani = *dtmOvani();
    Query &venda = ovani.tblVendas;
    Query &cfg = ovani.tblConfiguracao;
    if (!cfg.Active())
        cfg.Open();
    // A sale dated today shows the current date and time in the header. Any other sale shows its
    // date padded by six spaces to the same 16 columns, and the print time is added near the end.
    const QDate data = venda.FieldByName(QStringLiteral("DT_VENDA")).AsDateTime().date();
    const bool hoje = data == agora.date();
    const QString codigo = ZerosEsquerda(campoCupom(venda, "CD_VENDA"), 5);
    QStringList linhas;
    // The table's name comes from the settings column TX_TABELA_ followed by the sale's TP_TABELA.
    linhas << Traco
           << (hoje ? agora.toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                    : data.toString(QStringLiteral("dd/MM/yyyy")) + QString(6, u' '))
                  + QString(22, u' ') + codigo
           << QStringLiteral("Tabela: ")
                  + cfg.FieldByName(QStringLiteral("TX_TABELA_") + campoCupom(venda, "TP_TABELA")).AsString()
           << Traco << QStringLiteral("QTD CÓDIGO DESCRIÇÃO   V.UNIT DESC. V.TOTAL") << Traco;
    linhasItens(linhas);
    linhas << Traco
           << QStringLiteral("Ítens: ") + FormatFloat(QStringLiteral("#,##0"), numeroCupom(venda, "NR_ITENS"))
                  + QStringLiteral("     Devolvidos: ")
                  + FormatFloat(QStringLiteral("#,##0"), numeroCupom(venda, "NR_DEVOLUCOES"))
           << Traco;
    const double desconto = numeroCupom(venda, "VL_DESCONTO");
    const double devolucao = numeroCupom(venda, "VL_DEVOLUCAO");
    const double total = numeroCupom(venda, "VL_TOTAL");
    // The purchases' value shows only when there is a discount or a return.
    if (desconto > 0 || devolucao > 0)
        linhas << linhaValor(QStringLiteral("Valor Compras"), numeroCupom(venda, "VL_SUBTOTAL"));
    if (devolucao > 0)
        linhas << linhaValor(QStringLiteral("Valor Devoluções"), devolucao);
    if (numeroCupom(venda, "VL_VALE") > 0)
        linhas << linhaValor(QStringLiteral("Valor Vale"), numeroCupom(venda, "VL_VALE"));
    // "Valor Desconto (", the 3-wide percentage and ")" with eight spaces add up to exactly 28,
    // the label width.
    if (desconto > 0)
        linhas << linhaValor(QStringLiteral("Valor Desconto (")
                                 + direita(FormatFloat(QStringLiteral("#0%"), numeroCupom(venda, "PR_DESCONTO")), 3)
                                 + QStringLiteral(")        "),
                             desconto);
    if (numeroCupom(venda, "VL_FRETE") > 0)
        linhas << linhaValor(QStringLiteral("Valor Frete"), numeroCupom(venda, "VL_FRETE"));
    linhas << linhaValor(QStringLiteral("Valor Total"), total)
           << linhaValor(QStringLiteral("Valor Recebido"), numeroCupom(venda, "VL_RECEBIDO"))
           << linhaValor(QStringLiteral("Valor Troco"), numeroCupom(venda, "VL_TROCO")) << Traco;
    // Instalments print only for a positive total. A negative total prints the voucher further
    // down, and zero prints neither.
    if (total > 0)
        linhasRecebimentos(linhas);
    const QString vendedor = nomeCupom(QStringLiteral("SELECT TX_NOME FROM OVN_VENDEDORES WHERE ID_VENDEDOR = :ID"),
                                       venda.FieldByName(QStringLiteral("ID_VENDEDOR")).AsInteger());
    if (!vendedor.isEmpty())
        linhas << Traco << QStringLiteral("Vendedor: ") + vendedor.left(30);
    const int cliente = venda.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger();
    if (cliente != 0)
        linhasCliente(linhas, cliente);
    const QString forma = nomeCupom(
        QStringLiteral("SELECT TX_DESCRICAO FROM QSV_FORMASRECEBIMENTO WHERE ID_FORMARECEBIMENTO = :ID"),
        venda.FieldByName(QStringLiteral("ID_FORMARECEBIMENTO")).AsInteger());
    // A payment form whose name, without accents and in upper case, contains FUNCIONARIO adds a
    // signature block with the client's name.
    if (RemoverAcentos(forma).toUpper().contains(QStringLiteral("FUNCIONARIO"))) {
        const QString nomeCliente =
            nomeCupom(QStringLiteral("SELECT TX_NOME FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"), cliente);
        linhas << Traco << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ")
               << QStringLiteral(" ") << QStringLiteral("---------------------------- ") << nomeCliente
               << QStringLiteral("-- Assinatura Funcionário -- ") << QStringLiteral(" ") << QStringLiteral(" ")
               << Traco;
    }
    const QString observacoes = campoCupom(venda, "TL_OBSERVACOES");
    if (!observacoes.trimmed().isEmpty())
        linhas << Traco << observacoes << Traco;
    if (total < 0)
        linhasVale(linhas, agora, codigo, total);
    // A sale from another day ends with the print's own date and time.
    if (!hoje)
        linhas << QStringLiteral(" ") << QString(27, u' ') + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm"))
               << QStringLiteral(" ") << Traco;
    // Impressora40Avanco extra dot lines end the receipt; zero or a negative count adds none.
    for (int i = 0; i < dtmSistema()->Impressora40Avanco; ++i)
        linhas << QStringLiteral(".");
    return linhas;
}

QByteArray BytesCupomVenda(const QStringList &linhas, bool cortar)
{
    // Fixed printer bytes open the output. Each line loses its accents before Latin-1 encoding and
    // ends with CR LF.
    QByteArray bytes("\x1b\x40\x0f");
    for (const QString &linha : linhas)
        bytes += RemoverAcentos(linha).toLatin1() + "\r\n";
    // A fixed closing sequence follows the last line only when `cortar` is set.
    if (cortar)
        bytes += "\x1b\x69\r\n";
    return bytes;
}

// A blank name is refused and nothing is sent. A name with a slash, or one that exists as a file,
// is opened for appending; any other name is treated as a print queue.
QString EnviarImpressora40(const QByteArray &bytes, const QString &nome)
{
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Impressora de cupom não configurada.");
    if (nome.contains(u'/') || QFileInfo::exists(nome)) {
        // A device takes the copies one after the other (a plain file, too).
        QFile porta(nome);
        // A failed open, a short write or a failed flush all return the device's error text.
        if (!porta.open(QIODevice::WriteOnly | QIODevice::Append) || porta.write(bytes) != bytes.size() || !porta.flush())
            return QStringLiteral("Não foi possível imprimir em ") + nome + QStringLiteral(": ") + porta.errorString();
        return QString();
    }
    // A CUPS queue: the bytes go as they are (raw), the name as one argument.
    QProcess lp;
    // The arguments go as a list, so the queue name is never read by a shell; -s keeps lp from
    // reporting the job.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), nome, QStringLiteral("-o"), QStringLiteral("raw"),
                                     QStringLiteral("-s")});
    // Five seconds to start and thirty to finish. A timeout, a crash or a nonzero exit returns
    // lp's standard error as the reason.
    if (!lp.waitForStarted(5000))
        return QStringLiteral("Não foi possível imprimir em ") + nome + QStringLiteral(": lp indisponível.");
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        return QStringLiteral("Não foi possível imprimir em ") + nome + QStringLiteral(": ")
               + QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    return QString();
}

// Prints `vias` copies. The first failure stops the run and returns its message without touching
// the sale. Zero or negative `vias` sends nothing but still updates the status.
QString ImprimirCupomVenda(int vias)
{
    TdtmSistema &sistema = *dtmSistema();
    // Built once from the server's time, so every copy is identical.
    const QByteArray bytes = BytesCupomVenda(LinhasCupomVenda(sistema.DataHoraServidor().toQDateTime()),
                                             sistema.Impressora40Cortar == u"S");
    for (int via = 0; via < vias; ++via) {
        // Half a second between copies and none before the first.
        if (via > 0)
            QThread::msleep(500);
        const QString falha = EnviarImpressora40(bytes, sistema.Impressora40Nome);
        if (!falha.isEmpty())
            return falha;
    }
    Query &venda = dtmOvani()->tblVendas;
    const QString situacao = campoCupom(venda, "TP_SITUACAO");
    // Statuses "X" and "C" stay as they are; any other status becomes "E" and is posted at once.
    if (situacao != u"X" && situacao != u"C") {
        venda.Edit();
        venda.FieldByName(QStringLiteral("TP_SITUACAO")).SetAsString(QStringLiteral("E"));
        venda.Post();
    }
    return QString();
}
