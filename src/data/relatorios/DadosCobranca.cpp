/*
 * Turns a query of receivables into the records of billing slips. LerContaCreditoCobranca reads
 * the credit account of the query's first receivable. Through a second statement on the same query
 * object, it learns whether that account is a cash or a bank account, along with the bank data a
 * slip needs. LinhasCobranca takes that result, walks every receivable and makes one row for each:
 * the copied receivable columns followed by the computed ones, in the order ColunasCobranca
 * returns. Computed fields that a run does not fill, such as the payer or bank fields, stay
 * invalid QVariants in the row.
 */
#include "data/relatorios/DadosCobranca.h"

#include "core/uExtenso.h"
#include "data/relatorios/ConsultasCobranca.h"
#include "data/relatorios/TextosRelatorio.h"
#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHash>

namespace {

// The receivable's columns copied into each slip record.
const QStringList ColunasConsultaCobranca = {
    QStringLiteral("ID_CLIENTE"),     QStringLiteral("CD_CLIENTE"),     QStringLiteral("TX_NOME"),
    QStringLiteral("TX_EMAIL"),       QStringLiteral("TX_ENDERECO"),    QStringLiteral("NR_NUMERO"),
    QStringLiteral("TX_COMPLEMENTO"), QStringLiteral("TX_BAIRRO"),      QStringLiteral("TX_CIDADE"),
    QStringLiteral("TX_ESTADO"),      QStringLiteral("TX_CEP"),         QStringLiteral("TX_CNPJ"),
    QStringLiteral("TX_CPF"),         QStringLiteral("TX_IE"),          QStringLiteral("ID_RECEBIMENTO"),
    QStringLiteral("ID_CONTA_CREDITO"), QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_DESCRICAO"),
    QStringLiteral("TX_REFERENCIA"),  QStringLiteral("CD_CREDITO"),     QStringLiteral("DT_EMISSAO"),
    QStringLiteral("DT_VENCIMENTO"),  QStringLiteral("VL_DOCUMENTO"),   QStringLiteral("NR_PARCELA"),
    QStringLiteral("NR_PARCELAS"),    QStringLiteral("TL_MENSAGENS"),   QStringLiteral("TL_INSTRUCOES"),
    QStringLiteral("TL_OBSERVACAO"),  QStringLiteral("VL_LIQUIDO"),     QStringLiteral("VL_MULTA"),
    QStringLiteral("TX_CENTROCUSTO"),
};

// The fields worked out per record.
const QStringList ColunasCalculadasCobranca = {
    QStringLiteral("TX_COBRANCA_NOME"),   QStringLiteral("TX_COBRANCA_DOCUMENTO"), QStringLiteral("TX_COBRANCA_ENDERECO"),
    QStringLiteral("NR_COBRANCA_NUMERO"), QStringLiteral("TX_COBRANCA_COMPLEMENTO"), QStringLiteral("TX_COBRANCA_BAIRRO"),
    QStringLiteral("TX_COBRANCA_CIDADE"), QStringLiteral("TX_COBRANCA_ESTADO"),    QStringLiteral("TX_COBRANCA_CEP"),
    QStringLiteral("TX_SACADO_ENDERECO"), QStringLiteral("TX_SACADO_CIDADE"),      QStringLiteral("TX_DOCUMENTO_CLIENTE"),
    QStringLiteral("TX_CLIENTE_ENDERECO"), QStringLiteral("TX_CLIENTE_CIDADE"),    QStringLiteral("TX_REPRESENTACAO"),
    QStringLiteral("TX_CODIGO_BARRAS"),   QStringLiteral("TX_NOSSO_NUMERO"),       QStringLiteral("TX_AGENCIA_CODIGO"),
    QStringLiteral("TX_CODIGO_BANCO"),    QStringLiteral("TX_VENCIMENTO"),         QStringLiteral("TX_EXTENSO"),
    QStringLiteral("TX_CARTEIRA"),        QStringLiteral("CD_BANCO"),              QStringLiteral("TX_PARCELA"),
    QStringLiteral("TX_LOCAL_PAGAMENTO"), QStringLiteral("TX_ESPECIE"),            QStringLiteral("VL_COBRANCA_TOTAL"),
};

// "Rua A, 10 sala 2 - Centro" and "80000-000 Curitiba - PR".
QString linhaEnderecoCobranca(const QString &endereco, int numero, const QString &complemento, const QString &bairro)
{
    // A number of 0 or less gives an empty piece. That is how the payer lines of a parent or
    // responsible person, which are always passed 0, carry no number.
    const QString rua = JuntarPecas({endereco, numero > 0 ? QString::number(numero) : QString()}, QStringLiteral(", "));
    return JuntarPecas({JuntarPecas({rua, complemento}, QStringLiteral(" ")), bairro}, QStringLiteral(" - "));
}

QString linhaCidadeCobranca(const QString &cep, const QString &cidade, const QString &estado)
{
    return JuntarPecas({cep, JuntarPecas({cidade, estado}, QStringLiteral(" - "))}, QStringLiteral(" "));
}

QString dataCobranca(const Field &campo)
{
    // A null date gives an empty text. Any other date is printed with a two-digit day and month
    // and a four-digit year, dropping the time.
    return campo.IsNull() ? QString() : campo.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

ContaCreditoCobranca LerContaCreditoCobranca(Query &cobrancas, Query &consulta)
{
    // Returned as it stands when no account row is found; achada is set only after a row has been
    // read.
    ContaCreditoCobranca conta;
    // Only the first receivable's account is read, so a whole run of slips goes through that one
    // account. First also moves the cursor, which LinhasCobranca rewinds again.
    cobrancas.First();
    const QVariant id = cobrancas.FieldByName(QStringLiteral("ID_CONTA_CREDITO")).Value();
    SqlContaCreditoCobranca(id).Aplicar(consulta);
    consulta.Open();
    if (consulta.IsEmpty()) {
        consulta.Close();
        return conta;
    }
    conta.achada = true;
    conta.titulo = consulta.FieldByName(QStringLiteral("TX_TITULO")).AsString();
    // All three codes are trimmed so that padded values still compare equal. They are read before
    // Close, which frees the query for the next statement.
    const QString classificacao = consulta.FieldByName(QStringLiteral("CD_CLASSIFICACAO")).AsString().trimmed();
    const QString caixas = consulta.FieldByName(QStringLiteral("CD_CONTA_CONTASCAIXA")).AsString().trimmed();
    const QString bancos = consulta.FieldByName(QStringLiteral("CD_CONTA_CONTASBANCARIAS")).AsString().trimmed();
    consulta.Close();
    // The non-empty test keeps an account with no classification from matching an empty configured
    // cash or bank code. A classification equal to neither leaves especie at its default, although
    // achada is already set.
    if (!classificacao.isEmpty() && classificacao == caixas) {
        SqlContaCaixaCobranca(id).Aplicar(consulta);
        consulta.Open();
        if (!consulta.IsEmpty()) {
            conta.especie = ContaCreditoCobranca::Especie::Caixa;
            conta.descricao = consulta.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString();
        }
    } else if (!classificacao.isEmpty() && classificacao == bancos) {
        SqlContaBancariaCobranca(id).Aplicar(consulta);
        consulta.Open();
        if (!consulta.IsEmpty()) {
            const auto texto = [&consulta](const char *campo) { return consulta.FieldByName(QString::fromLatin1(campo)).AsString(); };
            conta.especie = ContaCreditoCobranca::Especie::Banco;
            conta.descricao = texto("TX_DESCRICAO");
            conta.tipoCobranca = texto("TP_COBRANCA").trimmed();
            conta.localPagamento = texto("TX_LOCALPAGAMENTO_1");
            // Positional initializer: each value must sit at the place of its member in the bank
            // data.
            conta.banco = {texto("CD_COBRANCA"), texto("CD_CONVENIO"), texto("CD_AGENCIA"), texto("CD_AGENCIA_DV"),
                           texto("CD_CONTA"), texto("CD_CONTA_DV"), texto("CD_BANCO"), texto("CD_BANCO_DV"),
                           consulta.FieldByName(QStringLiteral("VL_COBRANCA")).AsCurrency()};
        }
    }
    consulta.Close();
    return conta;
}

QStringList ColunasCobranca()
{
    // LinhasCobranca builds its rows from the same concatenation, so these names match the row
    // values by position.
    return ColunasConsultaCobranca + ColunasCalculadasCobranca;
}

QList<QVariantList> LinhasCobranca(Query &cobrancas, const ContaCreditoCobranca &conta, bool cobranca,
                                   bool contraApresentacao)
{
    // The bank fields (bar code, typeable line, our number and the rest) are computed only when
    // slips are asked for and the account is a bank. Otherwise those columns stay invalid.
    const bool banco = cobranca && conta.especie == ContaCreditoCobranca::Especie::Banco;
    TExtenso extenso;
    QList<QVariantList> linhas;
    for (cobrancas.First(); !cobrancas.Eof(); cobrancas.Next()) {
        // No slip of the run prints when one of them has no client to bill.
        if (cobrancas.FieldByName(QStringLiteral("ID_CLIENTE")).IsNull())
            throw Exception(QStringLiteral("Não foi possível imprimir esse boleto"));
        // Values are gathered by name, so a later insert replaces an earlier copy of the same
        // column. The row is laid out from this hash at the end.
        QHash<QString, QVariant> valores;
        for (const QString &coluna : ColunasConsultaCobranca)
            valores.insert(coluna, cobrancas.FieldByName(coluna).Value());
        const auto texto = [&cobrancas](const QString &campo) { return cobrancas.FieldByName(campo).AsString().trimmed(); };
        // The copied dates are replaced by their text, so DT_EMISSAO and DT_VENCIMENTO reach the
        // row as strings, and TX_VENCIMENTO below reads that text.
        for (const char *data : {"DT_EMISSAO", "DT_VENCIMENTO"})
            valores.insert(QString::fromLatin1(data), dataCobranca(cobrancas.FieldByName(QString::fromLatin1(data))));
        // The money columns are re-read as Currency so that the row holds that type. documento
        // also feeds the amount in words, the total and the bank slip.
        const Currency documento = cobrancas.FieldByName(QStringLiteral("VL_DOCUMENTO")).AsCurrency();
        valores.insert(QStringLiteral("VL_DOCUMENTO"), QVariant::fromValue(documento));
        valores.insert(QStringLiteral("VL_LIQUIDO"), QVariant::fromValue(cobrancas.FieldByName(QStringLiteral("VL_LIQUIDO")).AsCurrency()));
        valores.insert(QStringLiteral("VL_MULTA"), QVariant::fromValue(cobrancas.FieldByName(QStringLiteral("VL_MULTA")).AsCurrency()));
        const int numero = cobrancas.FieldByName(QStringLiteral("NR_NUMERO")).AsInteger();
        // A TP_CLIENTE of "F" takes the CPF; any other value, empty included, takes the CNPJ.
        valores.insert(QStringLiteral("TX_DOCUMENTO_CLIENTE"),
                       texto(QStringLiteral("TP_CLIENTE")) == u"F" ? texto(QStringLiteral("TX_CPF")) : texto(QStringLiteral("TX_CNPJ")));
        valores.insert(QStringLiteral("TX_CLIENTE_ENDERECO"),
                       linhaEnderecoCobranca(texto(QStringLiteral("TX_ENDERECO")), numero,
                                             texto(QStringLiteral("TX_COMPLEMENTO")), texto(QStringLiteral("TX_BAIRRO"))));
        valores.insert(QStringLiteral("TX_CLIENTE_CIDADE"),
                       linhaCidadeCobranca(texto(QStringLiteral("TX_CEP")), texto(QStringLiteral("TX_CIDADE")),
                                           texto(QStringLiteral("TX_ESTADO"))));
        // Instalment and count: instalment 2 of 5 gives "2/5".
        valores.insert(QStringLiteral("TX_PARCELA"), QStringLiteral("%1/%2").arg(texto(QStringLiteral("NR_PARCELA")),
                                                                               texto(QStringLiteral("NR_PARCELAS"))));
        // Must follow the date insert above: unless the due date is replaced by the fixed phrase,
        // this copies that formatted text.
        valores.insert(QStringLiteral("TX_VENCIMENTO"), contraApresentacao
                                                            ? QVariant(QStringLiteral("CONTRA APRESENTAÇÃO"))
                                                            : valores.value(QStringLiteral("DT_VENCIMENTO")));
        // The value is passed with a comma as decimal separator; the words are then trimmed and
        // wrapped in parentheses.
        extenso.setNumero(documento.toString(u','));
        valores.insert(QStringLiteral("TX_EXTENSO"), u'(' + extenso.Extenso().trimmed() + u')');
        // Only a bank slip adds the account's fee: a document of 100,00 with a tarifa of 2,50
        // totals 102,50. Any other run uses the document value alone.
        valores.insert(QStringLiteral("VL_COBRANCA_TOTAL"), QVariant::fromValue(banco ? documento + conta.banco.tarifa : documento));
        if (cobranca) {
            // The payer: the client, or the father, mother or responsible person.
            const QString correspondencia = texto(QStringLiteral("TP_CORRESPONDENCIA"));
            // Prefix of the person's columns: with P, the name is read from TX_PAI_NOME, the city
            // from TX_PAI_CIDADE and so on. Any other code, empty included, reads the client's own
            // columns.
            const QString pessoa = correspondencia == u"P" ? QStringLiteral("TX_PAI_")
                : correspondencia == u"M"                  ? QStringLiteral("TX_MAE_")
                : correspondencia == u"R"                  ? QStringLiteral("TX_RESP_")
                                                           : QString();
            const auto dePessoa = [&](const QString &sufixo, const QString &doCliente) {
                return pessoa.isEmpty() ? texto(doCliente) : texto(pessoa + sufixo);
            };
            const QString endereco = dePessoa(QStringLiteral("ENDERECO"), QStringLiteral("TX_ENDERECO"));
            // Number and complement come only from the client. For another person the number is 0
            // and the complement empty, so that address line carries just the street and district.
            const int numeroPagador = pessoa.isEmpty() ? numero : 0;
            const QString complemento = pessoa.isEmpty() ? texto(QStringLiteral("TX_COMPLEMENTO")) : QString();
            const QString bairro = dePessoa(QStringLiteral("BAIRRO"), QStringLiteral("TX_BAIRRO"));
            const QString cidade = dePessoa(QStringLiteral("CIDADE"), QStringLiteral("TX_CIDADE"));
            const QString estado = dePessoa(QStringLiteral("ESTADO"), QStringLiteral("TX_ESTADO"));
            const QString cep = dePessoa(QStringLiteral("CEP"), QStringLiteral("TX_CEP"));
            valores.insert(QStringLiteral("TX_COBRANCA_NOME"), dePessoa(QStringLiteral("NOME"), QStringLiteral("TX_NOME")));
            // Must follow the TX_DOCUMENTO_CLIENTE insert, whose CPF or CNPJ it reuses for the
            // client; another person always gives a CPF.
            valores.insert(QStringLiteral("TX_COBRANCA_DOCUMENTO"),
                           pessoa.isEmpty() ? valores.value(QStringLiteral("TX_DOCUMENTO_CLIENTE")).toString()
                                            : texto(pessoa + QStringLiteral("CPF")));
            valores.insert(QStringLiteral("TX_COBRANCA_ENDERECO"), endereco);
            valores.insert(QStringLiteral("NR_COBRANCA_NUMERO"), numeroPagador);
            valores.insert(QStringLiteral("TX_COBRANCA_COMPLEMENTO"), complemento);
            valores.insert(QStringLiteral("TX_COBRANCA_BAIRRO"), bairro);
            valores.insert(QStringLiteral("TX_COBRANCA_CIDADE"), cidade);
            valores.insert(QStringLiteral("TX_COBRANCA_ESTADO"), estado);
            valores.insert(QStringLiteral("TX_COBRANCA_CEP"), cep);
            valores.insert(QStringLiteral("TX_SACADO_ENDERECO"), linhaEnderecoCobranca(endereco, numeroPagador, complemento, bairro));
            valores.insert(QStringLiteral("TX_SACADO_CIDADE"), linhaCidadeCobranca(cep, cidade, estado));
        }
        if (banco) {
            // The reference text "nº <CD_CREDITO> de <TX_NOME>" goes to CalcularBoleto together
            // with the credit code, due date and document value. The fields it returns fill the
            // bank columns below.
            const QString referencia = QStringLiteral("nº %1 de %2").arg(texto(QStringLiteral("CD_CREDITO")), texto(QStringLiteral("TX_NOME")));
            const QDate vencimento = cobrancas.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
            const CamposBoleto campos = CalcularBoleto(conta.banco, {texto(QStringLiteral("CD_CREDITO")), vencimento, documento},
                                                       referencia);
            valores.insert(QStringLiteral("TX_CODIGO_BARRAS"), campos.codigoBarras);
            valores.insert(QStringLiteral("TX_REPRESENTACAO"), campos.linhaDigitavel);
            valores.insert(QStringLiteral("TX_NOSSO_NUMERO"), campos.nossoNumero);
            valores.insert(QStringLiteral("TX_AGENCIA_CODIGO"), campos.agenciaCodigo);
            valores.insert(QStringLiteral("TX_CARTEIRA"), campos.carteira);
            valores.insert(QStringLiteral("CD_BANCO"), campos.rotuloBanco);
            // The bank code and its check digit, each trimmed, joined by a hyphen.
            valores.insert(QStringLiteral("TX_CODIGO_BANCO"), conta.banco.banco.trimmed() + u'-' + conta.banco.bancoDv.trimmed());
            // A place of payment that is empty after trimming falls back to the fixed phrase; a
            // set one is printed trimmed.
            valores.insert(QStringLiteral("TX_LOCAL_PAGAMENTO"),
                           conta.localPagamento.trimmed().isEmpty()
                               ? QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")
                               : conta.localPagamento.trimmed());
            valores.insert(QStringLiteral("TX_ESPECIE"), QStringLiteral("R$"));
        }
        QVariantList linha;
        // The row is laid out in the order of ColunasCobranca. A name never inserted, such as the
        // payer fields when cobranca is false, yields an invalid QVariant.
        for (const QString &coluna : ColunasConsultaCobranca + ColunasCalculadasCobranca)
            linha << valores.value(coluna);
        linhas << linha;
    }
    return linhas;
}
