#pragma once

// The sales window's tests: a fresh database with a stock place, two
// series (the current one prints sale notes, the other issues NF-e), a
// client and two products; the quick entry, a new sale of the client, a
// cell typed in the items grid, and the previews written to PDF.

#include "OvaniTestSupport.h"

#include "core/CaixaLeituraCodigo.h"
#include "forms/movements/umovVendas.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EventErrors.h"

#include "support/WindowTesting.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class VendasJanelaTeste : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        sistema().IdUsuario = 1;
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '2', 'N', 'A')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (8, '3', 'S', 'A')");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (501, 'ANA')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_SITUACAO) "
                 "VALUES (30, '00012', 'ANA', 501, 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, VL_VENDA_A, "
                 "TX_UNIDADE_ESTOQUE, TP_SITUACAO) VALUES (10, '10', '7891234567895', 'PARAFUSO', 10, 'UN', 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
                 "TP_SITUACAO) VALUES (11, '11', 'PORCA', 2, 'UN', 'A')");
        ovani();
        configurar("TX_TABELA_A = 'VAREJO', TX_TABELA_B = 'ATACADO', TX_TABELA_C = NULL");
        serie(7);
    }

    void serie(int id)
    {
        ovani().tblSeries.Close();
        ovani().tblSeries.Open();
        ASSERT_TRUE(ovani().tblSeries.Locate("ID_SERIE", id));
    }

    // The quick entry: the code read, then the quantity and Enter.
    static void lancar(TmovVendas &janela, const QString &codigo, const QString &quantidade)
    {
        janela.edtCodigoBarras->setText(codigo);
        if (!janela.edtCodigoBarras->Ler())
            return;
        janela.edtQuantidadeRapida->setText(quantidade);
        RunEvent([&janela] { janela.LancarQuantidade(); });
    }

    static void novaVenda(TmovVendas &janela)
    {
        janela.btnNovo->click();
        Query &venda = dtmOvani()->tblVendas;
        venda.FieldByName("ID_CLIENTE").SetAsInteger(30);
        venda.FieldByName("ID_ESTOQUE").SetAsInteger(1);
    }

    double cabecalho(const char *campo) { return ovani().tblVendas.FieldByName(campo).AsFloat(); }

    // Each preview written to a PDF in `pasta`: its text and layout name.
    void capturarPrevias(QTemporaryDir &pasta, QStringList &textos, QStringList &layouts)
    {
        sistema().JanelaVisualizacao = [&](Report &relatorio) {
            const QString arquivo = pasta.filePath(u"nota%1.pdf"_s.arg(textos.size()));
            ReportPdfWriter::write(relatorio.render(), arquivo);
            QProcess pdftotext;
            pdftotext.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
            pdftotext.waitForFinished(30000);
            textos << QString::fromUtf8(pdftotext.readAllStandardOutput());
            layouts << relatorio.name;
        };
    }

    // Types `texto` into the editor of the items grid's column `campo` on the
    // current row (F2 opens it) and presses Enter; gives the column's own
    // editor (none for a plain cell).
    static QWidget *digitarNaCelula(TmovVendas &janela, const QString &campo, const QString &texto)
    {
        DBGrid *grade = janela.grdProdutos;
        grade->setFocus();
        grade->SetSelectedField(campo);
        if (!grade->ActiveEditor())
            QTest::keyClick(grade, Qt::Key_F2);
        // A column without an editor of its own: the grid's plain cell editor.
        QWidget *editor = grade->ActiveEditor();
        TypeText(editor ? editor : grade, texto);
        PressKey(Qt::Key_Return);
        return editor;
    }
};
