/*
 * Exercises the slip printing window as a sale opens it. Sale 301 of one client has two 100,00
 * instalments crediting bank account 501. Each test reshapes the rows with SQL, sets the window's
 * public fields and calls Executar. It then reads back the shown layout name, the PDF text, the
 * decoded barcodes, the dialogs and the rows of pplCobranca. Barcodes are checked against a
 * general digit computed in this file, so an error in the program's own routine cannot confirm
 * itself, and mailing runs a small shell script set in OVANI_MAIL_CLIENT that records its
 * arguments.
 */
#include "forms/reports/FixturasRelatorios.h"

#include "data/financeiro/udtmQuistavell.h"
#include "forms/printing/ufrmCobrancaImpressao.h"
#include "core/FiltrosRelatorio.h"
#include "platform/db/Query.h"
#include "platform/ui/DBLookupCombo.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// FEBRABAN's general digit, written here apart from the program's.
int digitoGeralFebraban(const QString &codigo)
{
    // The general digit sits at index 4 of the 44-digit code, so it is cut out and only the other
    // 43 digits are weighted.
    const QString semDigito = codigo.left(4) + codigo.mid(5);
    int soma = 0;
    int peso = 2;
    // Weights run 2, 3, … 9 starting from the rightmost digit and moving left, then wrap back to
    // 2.
    for (int i = semDigito.size() - 1; i >= 0; --i) {
        soma += semDigito[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 would give 11 or 10, and both become 1, so the result is always
    // between 1 and 9. For example, a sum of 100 leaves remainder 1, gives 10 and therefore 1.
    const int digito = 11 - soma % 11;
    return digito >= 10 ? 1 : digito;
}

}  // namespace

// A client billed by slips: sale 301 with two open instalments on a bank
// account (or a cash account) of the chart.
class CobrancaImpressaoTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        // These are kept as fields so contaCorrente can place each current account under the bank
        // branch or the cash branch. The configuration row is set to the same two codes.
        classificacaoBancos = u"1.1.02"_s;
        classificacaoCaixas = u"1.1.01"_s;
        executar(u"UPDATE QSV_CONFIGURACAO SET CD_CONTA_CONTASBANCARIAS = '1.1.02', CD_CONTA_CONTASCAIXA = '1.1.01'"_s);
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_SITUACAO) "
                 "VALUES (901, '1.1.901', 'MARIA DAS DORES', 'A', 'A')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_CLIENTE, TX_CPF, "
                 "TX_COB_ENDERECO, NR_COB_NUMERO, TX_COB_BAIRRO, TX_COB_CIDADE, TX_COB_ESTADO, TX_COB_CEP, "
                 "TP_CORRESPONDENCIA, TX_EMAIL, TP_SITUACAO) VALUES (101, '101', 'MARIA DAS DORES', 901, 'F', "
                 "'123.456.789-09', 'RUA DAS FLORES', 42, 'JARDIM', 'CURITIBA', 'PR', '80000-000', 'A', "
                 "'maria@exemplo.com.br', 'A')"_s);
        contaCorrente(501, u"BANCO EXEMPLO"_s, classificacaoBancos);
        // Account 501 bills with layout 399-CNR, type 'B' and a fee of 2.50 added to each slip.
        // That fee is why a 100,00 instalment later prints as 102,50.
        executar(u"INSERT INTO QSV_CONTASBANCARIAS (ID_CONTABANCARIA, ID_PLANOCONTA, TX_DESCRICAO, CD_BANCO, "
                 "CD_BANCO_DV, CD_AGENCIA, CD_AGENCIA_DV, CD_CONTA, CD_CONTA_DV, CD_CONVENIO, CD_COBRANCA, "
                 "TP_COBRANCA, VL_COBRANCA, TP_SITUACAO) VALUES (501, 501, 'BANCO EXEMPLO', '399', '9', '1234', '5', "
                 "'12345', '6', '123456', '399-CNR', 'B', 2.50, 'A')"_s);
        contaCorrente(502, u"CAIXA LOJA"_s, classificacaoCaixas);
        executar(u"INSERT INTO QSV_CONTASCAIXA (ID_CONTACAIXA, ID_PLANOCONTA, TX_DESCRICAO, TP_SITUACAO) "
                 "VALUES (502, 502, 'CAIXA LOJA', 'A')"_s);
        // The two instalments are parts 1 and 2 of 2, one due in 2024 and one in 2025, both
        // credited to account 501.
        parcela(201, u"00030101"_s, {2024, 5, 10}, 100, 1);
        parcela(202, u"00030102"_s, {2025, 3, 3}, 100, 2);
    }

    void contaCorrente(int id, const QString &titulo, const QString &classificacao)
    {
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, "
                 "TP_CONTACORRENTE, TP_SITUACAO) VALUES (%1, '%2', '%3', 'A', 'S', 'A')"_s.arg(id).arg(classificacao, titulo));
    }
    // Every instalment belongs to sale 301 of origin 'OVN', debits the client's account 901 and is
    // issued 04/01/2024. Only the credit document, due date, value, part number and credit account
    // vary.
    void parcela(int id, const QString &credito, const QDate &vencimento, double valor, int numero, int conta = 501)
    {
        executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, TP_RECEBIMENTO, "
                 "TP_SITUACAO, ID_CONTA_DEBITO, ID_CONTA_CREDITO, CD_CREDITO, DT_EMISSAO, DT_VENCIMENTO, VL_DOCUMENTO, "
                 "NR_PARCELA, NR_PARCELAS, TX_DESCRICAO) VALUES (%1, 301, 'OVN', 'R', 'A', 901, %2, '%3', '04/01/2024', "
                 "%4, %5, %6, 2, 'VENDA 000301')"_s.arg(id)
                     .arg(conta)
                     .arg(credito, data(vencimento))
                     .arg(valor)
                     .arg(numero));
    }
    void layoutBanco(const QString &layout, const QString &banco)
    {
        // Only account 501 changes: the layout code selects the slip layout, and the bank code is
        // expected at the start of the barcode.
        executar(u"UPDATE QSV_CONTASBANCARIAS SET CD_COBRANCA = '%1', CD_BANCO = '%2' WHERE ID_CONTABANCARIA = 501"_s
                     .arg(layout, banco));
    }
    // The window as the sales window runs it for sale 301.
    TfrmCobrancaImpressao &daVenda(QChar tipo = u'C')
    {
        // Each call opens a new window. IdLancamento and Origem pick the sale's instalments. The
        // default Tipo 'C' prints by the credit account (slips for a bank, a receipt for cash),
        // while 'D' prints a duplicata.
        auto &janela = abrir<TfrmCobrancaImpressao>();
        janela.IdLancamento = 301;
        janela.Origem = u"OVN"_s;
        janela.Tipo = tipo;
        return janela;
    }

    QString classificacaoBancos;
    QString classificacaoCaixas;
};

TEST_F(CobrancaImpressaoTest, BoletosOfSeveralBanksCarryTheirBarcodeOnThePage)
{
    const struct {
        const char *layout;
        const char *banco;
        const char *rotulo;
    } bancos[] = {{"399-CNR", "399", "399-9"}, {"237-09", "237", "237-2"}, {"341-109", "341", "341-7"},
                  {"001-18-4", "001", "001-9"}, {"104-SIGCB-CR", "104", "104-0"}, {"033-101", "033", "033-7"}};
    for (const auto &banco : bancos) {
        SCOPED_TRACE(banco.layout);
        // The layout is changed before the window opens, and the window is closed at the end of
        // the loop, so each bank starts from a fresh window.
        layoutBanco(QString::fromLatin1(banco.layout), QString::fromLatin1(banco.banco));
        auto &janela = daVenda();
        ASSERT_TRUE(janela.Executar());
        ASSERT_FALSE(mostrados.isEmpty()) << dialogs->lastText().toStdString();
        EXPECT_EQ(mostrados.last(), u"Cobrança Boletos BANCO EXEMPLO"_s);
        // One page is expected per instalment.
        ASSERT_EQ(paginas(), 2);
        const QString texto = pdfText(pdfs.last(), 1).simplified();
        // The first instalment: 100,00 plus the account's fee of 2,50.
        const QStringList lidos = decodeBarcodes(pdfs.last(), 1);
        ASSERT_EQ(lidos.size(), 1) << lidos.join(u' ').toStdString();
        ASSERT_TRUE(lidos[0].startsWith(u"I2/5:"_s)) << lidos[0].toStdString();
        // mid(5) drops the "I2/5:" symbology prefix that the decoder writes ahead of the digits.
        const QString codigo = lidos[0].mid(5);
        ASSERT_EQ(codigo.size(), 44);
        // Digits 0–2 hold the bank code and digit 3 the '9'. Index 4 is the general digit, 5–8 the
        // due-date factor and 9–18 the amount in cents, so 0000010250 stands for 102,50.
        EXPECT_EQ(codigo[4].digitValue(), digitoGeralFebraban(codigo));
        EXPECT_TRUE(codigo.startsWith(QString::fromLatin1(banco.banco) + u'9'));
        EXPECT_EQ(codigo.mid(9, 10), u"0000010250"_s);
        EXPECT_EQ(codigo.mid(5, 4), u"9712"_s);  // 10/05/2024
        EXPECT_EQ(janela.pplCobranca.rowCount(), 2);
        janela.pplCobranca.first();
        // The barcode stored on the first row must equal the one drawn on page 1, and that row's
        // typed line must also appear in the page text.
        EXPECT_EQ(janela.pplCobranca.value(u"TX_CODIGO_BARRAS"_s).toString(), codigo);
        const QString linha = janela.pplCobranca.value(u"TX_REPRESENTACAO"_s).toString();
        for (const QString &parte : {QString::fromLatin1(banco.rotulo), linha, u"Vencimento"_s, u"10/05/2024"_s,
                                     u"MARIA DAS DORES"_s, u"RUA DAS FLORES, 42 - JARDIM"_s,
                                     u"80000-000 CURITIBA - PR"_s, u"Ficha de Compensação"_s, u"RECIBO DO SACADO"_s})
            EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << " in " << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"102,50"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"COMPROVANTE DE ENTREGA"_s));
        // The second instalment is due after the factor's restart of 22/02/2025.
        const QStringList segundo = decodeBarcodes(pdfs.last(), 2);
        ASSERT_EQ(segundo.size(), 1);
        // The offset 5 + 5 skips the decoder prefix and the code's first five digits, landing on
        // the four-digit factor.
        EXPECT_EQ(segundo[0].mid(5 + 5, 4), u"1009"_s);
        janela.close();
    }
}

TEST_F(CobrancaImpressaoTest, HsbcSlipCarriesDayOfYearAndTheCarneKeepsTwoPerPage)
{
    // A single instalment due 01/02/2009 is left, so page 1 holds it. TP_COBRANCA 'C' switches the
    // account's output to a carnê.
    executar(u"DELETE FROM QSV_RECEBIMENTOS"_s);
    parcela(203, u"00030101"_s, {2009, 2, 1}, 100, 1);
    executar(u"UPDATE QSV_CONTASBANCARIAS SET TP_COBRANCA = 'C' WHERE ID_CONTABANCARIA = 501"_s);
    auto &janela = daVenda();
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Cobrança Carnês BANCO EXEMPLO"_s);
    const QStringList lidos = decodeBarcodes(pdfs.last(), 1);
    ASSERT_EQ(lidos.size(), 1);
    // Day 032 of 2009, the year's last digit 9, then "2".
    EXPECT_TRUE(lidos[0].endsWith(u"03292"_s)) << lidos[0].toStdString();
    EXPECT_EQ(lidos[0].mid(5 + 5, 4), u"4135"_s);
    // 842 × 595 points is wider than it is tall, so the carnê page is landscape.
    EXPECT_TRUE(pdfInfo(pdfs.last(), u"Page size"_s).startsWith(u"842 x 595"_s))
        << pdfInfo(pdfs.last(), u"Page size"_s).toStdString();
}

TEST_F(CobrancaImpressaoTest, RefusalsPrintNothing)
{
    // No instalment with a document number.
    executar(u"UPDATE QSV_RECEBIMENTOS SET CD_CREDITO = NULL"_s);
    // The same window is run again after each change, and each refusal is read from the latest
    // dialog.
    auto &janela = daVenda();
    dialogs->Answer(DialogService::Ok);
    janela.Executar();
    EXPECT_EQ(dialogs->lastText(), u"Não existem cobranças para serem impressas."_s);
    EXPECT_TRUE(pdfs.isEmpty());

    // An unknown layout code, and a document number that is not digits.
    executar(u"UPDATE QSV_RECEBIMENTOS SET CD_CREDITO = '00030101'"_s);
    // 999-XYZ matches no layout, and the message names the layout, the document and the client.
    layoutBanco(u"999-XYZ"_s, u"999"_s);
    dialogs->Answer(DialogService::Ok);
    janela.Executar();
    EXPECT_EQ(dialogs->lastText(),
              u"Layout de cobrança \"999-XYZ\" desconhecido: a cobrança nº 00030101 de MARIA DAS DORES não pode ser impressa."_s);
    layoutBanco(u"399-CNR"_s, u"399"_s);
    // Only instalment 202 gets letters in its document number, and the refusal names that number
    // and the client.
    executar(u"UPDATE QSV_RECEBIMENTOS SET CD_CREDITO = '0003A1' WHERE ID_RECEBIMENTO = 202"_s);
    dialogs->Answer(DialogService::Ok);
    janela.Executar();
    EXPECT_TRUE(dialogs->lastText().startsWith(u"O código de barras da cobrança nº 0003A1 de MARIA DAS DORES"_s))
        << dialogs->lastText().toStdString();
    EXPECT_TRUE(pdfs.isEmpty());

    // A credit account that is not a current account.
    executar(u"UPDATE QSV_RECEBIMENTOS SET ID_CONTA_CREDITO = 901"_s);
    // 901 is the client's own chart account, created without TP_CONTACORRENTE, so it is neither a
    // bank account nor a cash account.
    dialogs->Answer(DialogService::Ok);
    janela.Executar();
    EXPECT_EQ(dialogs->lastText(), u"Conta de crédito não cadastrada corretamente."_s);
    EXPECT_TRUE(pdfs.isEmpty());
    // Every queued Ok answer was used, meaning each refusal showed its own dialog.
    EXPECT_TRUE(dialogs->allAnswered());
}

TEST_F(CobrancaImpressaoTest, PayerOfTheCorrespondenceWithoutANamePrintsNoName)
{
    // Correspondence goes to the payer's address, which has no name. The slip must carry that
    // address and neither the client's name nor the client's own address.
    executar(u"UPDATE QSV_CLIENTES SET TP_CORRESPONDENCIA = 'P', TX_PAI_ENDERECO = 'AV BRASIL', "
             "TX_PAI_CIDADE = 'LONDRINA', TX_PAI_ESTADO = 'PR' WHERE ID_CLIENTE = 101"_s);
    auto &janela = daVenda();
    ASSERT_TRUE(janela.Executar());
    janela.pplCobranca.first();
    EXPECT_EQ(janela.pplCobranca.value(u"TX_COBRANCA_NOME"_s).toString(), QString());
    const QString texto = pdfText(pdfs.last(), 1).simplified();
    EXPECT_TRUE(texto.contains(u"AV BRASIL"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"LONDRINA - PR"_s));
    EXPECT_FALSE(texto.contains(u"MARIA DAS DORES"_s));
    EXPECT_FALSE(texto.contains(u"RUA DAS FLORES"_s));
}

TEST_F(CobrancaImpressaoTest, CashAccountReceiptAndDuplicataNamedAfterTheCreditAccount)
{
    // Crediting cash account 502 prints a receipt instead of a slip, with a layout title taken
    // from that account's name.
    executar(u"UPDATE QSV_RECEBIMENTOS SET ID_CONTA_CREDITO = 502"_s);
    auto &janela = daVenda();
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Cobrança Recibo CAIXA LOJA"_s);
    QString texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {u"RECIBO"_s, u"100,00"_s, u"Recebemos de"_s, u"MARIA DAS DORES"_s,
                                        u"(cem Reais)"_s, u"Referente a :"_s, u"VENDA 000301"_s, u"1/2"_s}))
        << texto.toStdString();

    // Tipo 'D' makes a duplicata even on a cash account, and the duplicata row holds no barcode.
    auto &duplicata = daVenda(u'D');
    ASSERT_TRUE(duplicata.Executar());
    EXPECT_EQ(mostrados.last(), u"Cobrança Duplicata CAIXA LOJA"_s);
    texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {u"DUPLICATA"_s, u"00030101"_s, u"10/05/2024"_s, u"100,00"_s,
                                        u"MARIA DAS DORES"_s, u"123.456.789-09"_s, u"(cem Reais)"_s}))
        << texto.toStdString();
    duplicata.pplCobranca.first();
    EXPECT_EQ(duplicata.pplCobranca.value(u"TX_CODIGO_BARRAS"_s).toString(), QString());

    // The delivery receipt alone, under a layout name of its own.
    janela.chkComprovante->setChecked(true);
    // With the delivery receipt box checked, the first window prints that receipt on its own under
    // its own title.
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Cobrança Comprovante de Entrega"_s);
    EXPECT_TRUE(ultimoTexto().contains(u"Comprovante de Entrega"_s));
}

TEST_F(CobrancaImpressaoTest, MailedSlipIsAPdfNamedWithDigitsAndAttached)
{
    const QString registro = pasta.file(u"correio.txt"_s);
    const QString cliente = pasta.file(u"cliente-correio.sh"_s);
    {
        // The script writes each of its arguments on a separate line into correio.txt and exits 0,
        // so the call can be inspected afterwards.
        QFile script(cliente);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit 0\n").arg(registro).toUtf8());
    }
    QFile::setPermissions(cliente, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The variable is set only for the lifetime of this test's scope.
    ScopedEnvironmentVariable correio("OVANI_MAIL_CLIENT", cliente.toUtf8());
    layoutBanco(u"237-09"_s, u"237"_s);
    auto &janela = daVenda();
    janela.Saida = u'E';
    janela.PastaBoletos = pasta.file(u"boletos"_s);

    dialogs->Answer(DialogService::Ok);
    // Without Destinatario the mailing is refused, and the script is never run.
    janela.Executar();
    EXPECT_EQ(dialogs->lastText(), u"Informe o e-mail do destinatário."_s);
    EXPECT_FALSE(QFile::exists(registro));

    janela.Destinatario = u"maria@exemplo.com.br"_s;
    janela.Assunto = u"Boleto"_s;
    dialogs->Answer(DialogService::Ok);
    janela.Executar();
    EXPECT_EQ(dialogs->lastText(), u"Email enviado com sucesso"_s);
    // Bradesco's nosso número "09/00000030101-d" gives its digits only.
    const QStringList arquivos = QDir(janela.PastaBoletos).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    // The file name keeps only the digits of the nosso número, with the slash and dash dropped,
    // and may end in one more digit or a P.
    EXPECT_TRUE(QRegularExpression(u"^boleto_0900000030101[0-9P]?\\.pdf$"_s).match(arquivos[0]).hasMatch())
        << arquivos[0].toStdString();
    const QString pdf = QDir(janela.PastaBoletos).filePath(arquivos[0]);
    EXPECT_EQ(decodeBarcodes(pdf, 1).size(), 1);
    QFile chamada(registro);
    ASSERT_TRUE(chamada.open(QIODevice::ReadOnly));
    const QString argumentos = QString::fromUtf8(chamada.readAll());
    EXPECT_TRUE(argumentos.contains(u"maria@exemplo.com.br"_s)) << argumentos.toStdString();
    EXPECT_TRUE(argumentos.contains(arquivos[0])) << argumentos.toStdString();

    // A folder that cannot be written: the error, no mail, no success.
    QFile::remove(registro);
    // Nothing can be created under /proc, so writing the PDF fails before any mail is attempted.
    janela.PastaBoletos = u"/proc/nao-existe/boletos"_s;
    dialogs->Answer(DialogService::Ok);
    janela.Executar();
    EXPECT_NE(dialogs->lastText(), u"Email enviado com sucesso"_s);
    EXPECT_FALSE(QFile::exists(registro));
}

TEST_F(CobrancaImpressaoTest, ByDuePeriodAndCurrentAccount)
{
    // A third instalment is added, due in 2025 on cash account 502, and the account filter must
    // leave it out.
    parcela(205, u"00030201"_s, {2025, 6, 1}, 40, 1, 502);
    Query &contas = dtmQuistavell()->tblContasCorrente;
    // The current-account query is closed and reopened so the combo's list is read again from the
    // tables as they now stand.
    contas.Close();
    contas.Open();
    auto &janela = abrir<TfrmCobrancaImpressao>();
    // 'S' selects by due period and current account instead of by sale. Of 201 (due in 2024), 202
    // (2025, account 501) and 205 (2025, account 502), only 202 fits.
    janela.Selecao = u'S';
    janela.periodo->Definir({2025, 1, 1}, {2025, 12, 31});
    janela.contaCorrente->edtCombo->SetKeyValue(501);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Cobrança Boletos BANCO EXEMPLO"_s);
    ASSERT_EQ(janela.pplCobranca.rowCount(), 1) << "the account's instalments of the period only";
    janela.pplCobranca.first();
    EXPECT_EQ(janela.pplCobranca.value(u"CD_CREDITO"_s).toString(), u"00030102"_s);

    // No account chosen: nothing to print.
    janela.contaCorrente->edtCombo->SetKeyValue(QVariant());
    // With the combo emptied no account matches, so the same refusal as for an empty selection
    // appears.
    dialogs->Answer(DialogService::Ok);
    janela.Executar();
    EXPECT_EQ(dialogs->lastText(), u"Não existem cobranças para serem impressas."_s);
}
