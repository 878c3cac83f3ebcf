// The items of quotes, orders and returns take what a sale's items take:
// a discount above 100 % (which gave a negative total), a quantity that is
// not a number, or a quantity times price beyond the money type is refused
// with a message naming the field, typed or already stored, and nothing is
// written.
#include "OvaniTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

// One parameter of the suite: the document's display name, its items table, the header key, and
// member pointers that let the fixture reach that document's header and items queries in the data
// module.
struct DocumentoItens {
    const char *nome;
    const char *tabela;       // the items' table
    const char *chave;        // the header key the items name
    Query TdtmOvani::*cabecalho;
    Query TdtmOvani::*itens;
};

// Each entry runs the whole test once; the instance name comes from chave, and the header table
// from tabela.
const DocumentoItens Documentos[] = {
    {"orçamento", "OVN_ORCAMENTOS_PRODUTOS", "ID_ORCAMENTO", &TdtmOvani::tblOrcamentos, &TdtmOvani::tblOrcamentosProdutos},
    {"pedido", "OVN_PEDIDOS_PRODUTOS", "ID_PEDIDO", &TdtmOvani::tblPedidos, &TdtmOvani::tblPedidosProdutos},
    {"devolução", "OVN_DEVOLUCOES_PRODUTOS", "ID_DEVOLUCAO", &TdtmOvani::tblDevolucoes, &TdtmOvani::tblDevolucoesProdutos},
};

} // namespace

class ValoresItensDocumentosTest : public OvaniTest, public testing::WithParamInterface<DocumentoItens> {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE) "
                 "VALUES (10, '10', 'PARAFUSO', 10, 'UN')");
        TdtmOvani &o = ovani();
        o.tblProdutos.Open();
        ASSERT_TRUE(o.tblProdutos.Locate("ID_PRODUTO", 10));
        Query &c = cabecalho();
        c.Close();
        // The header table is the items table without its last nine characters. For example,
        // "OVN_PEDIDOS_PRODUTOS" loses "_PRODUTOS" and becomes "OVN_PEDIDOS". This holds for all
        // three entries above.
        c.SetSQL(u"SELECT * FROM "_s + QString::fromLatin1(GetParam().tabela).chopped(9));
        c.Open();
        itens().Open();
        // An empty header is appended and posted first; the item appended next is posted while the
        // header stands stored.
        c.Append();
        c.Post();
        // One item of 3 × 10.00, stored.
        itens().Append();
        itens().FieldByName("ID_PRODUTO").SetAsInteger(10);
        itens().FieldByName("NR_QUANTIDADE").SetAsFloat(3);
        itens().FieldByName("VL_UNITARIO").SetAsFloat(10);
        itens().Post();
    }
    // Dereferences this instance's member pointer, so the same test body works on quotes, orders
    // and returns.
    Query &cabecalho() { return ovani().*GetParam().cabecalho; }
    Query &itens() { return ovani().*GetParam().itens; }
    QStringList banco()
    {
        // One string per item row. COALESCE turns a null discount or total into 0, so the
        // concatenation does not make the whole row null.
        return valores(u"SELECT NR_QUANTIDADE || '/' || VL_UNITARIO || '/' || COALESCE(PR_DESCONTO, 0) || '/' || "
                       "COALESCE(VL_TOTAL, 0) FROM "_s
                       + QString::fromLatin1(GetParam().tabela));
    }
};

TEST_P(ValoresItensDocumentosTest, WhatAnItemCannotHoldIsRefusedTypedOrStored)
{
    const QStringList antes = banco();
    // Typed.
    struct Digitado {
        const char *campo;
        const char *texto;
        QString mensagem;
        bool aviso;
    };
    // aviso marks a rule that shows a dialog and aborts with EAbort. Without it, the field itself
    // throws an Exception carrying the message.
    const Digitado digitados[] = {
        {"PR_DESCONTO", "150", u"O Desconto (%) do item não pode passar de 100 %."_s, true},
        {"NR_QUANTIDADE", "nan", u"\"nan\" não é um número válido para o campo Quantidade."_s, false},
        {"NR_QUANTIDADE", "1e300",
         u"O Valor Total do item (Quantidade × Valor Unitário) passaria do limite de 922.337.203.685.477,58."_s, true},
    };
    for (const Digitado &d : digitados) {
        SCOPED_TRACE(d.texto);
        itens().Edit();
        Field &campo = itens().FieldByName(QString::fromLatin1(d.campo));
        const QVariant anterior = campo.Value();
        if (d.aviso) {
            // The Ok answer is queued before the action, so the warning dialog finds it when it
            // appears.
            dialogs->Answer(DialogService::Ok);
            EXPECT_THROW(campo.SetText(QString::fromLatin1(d.texto)), EAbort);
            EXPECT_EQ(dialogs->lastText(), d.mensagem);
        } else {
            try {
                campo.SetText(QString::fromLatin1(d.texto));
                ADD_FAILURE() << "accepted";
            } catch (const Exception &e) {
                EXPECT_EQ(e.message(), d.mensagem);
            }
        }
        // The refused text leaves the field with its previous value, not half-applied.
        EXPECT_EQ(campo.Value(), anterior);
        // Cancel drops the edit, so every case starts from the stored 3 × 10.00 row.
        itens().Cancel();
    }
    EXPECT_EQ(banco(), antes);

    // Stored by an older version: the next post of the item is refused.
    executar(u"UPDATE "_s + QString::fromLatin1(GetParam().tabela) + u" SET PR_DESCONTO = 150"_s);
    // Refresh rereads the rows, so the dataset holds the 150 written behind its back by the
    // UPDATE.
    itens().Refresh();
    const QStringList guardado = banco();
    itens().Edit();
    // Only an unrelated field changes. The refusal therefore comes from the stored discount, not
    // from anything typed.
    itens().FieldByName("TX_UNIDADE").SetAsString(u"CX"_s);
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(itens().Post(), EAbort);
    EXPECT_EQ(dialogs->lastText(), u"O Desconto (%) do item não pode passar de 100 %."_s);
    // After the refusal the item stays in Edit, so what was typed is not lost.
    EXPECT_EQ(itens().State(), DatasetState::Edit);
    itens().Cancel();
    EXPECT_EQ(banco(), guardado);
}

INSTANTIATE_TEST_SUITE_P(Documentos, ValoresItensDocumentosTest, testing::ValuesIn(Documentos),
                         [](const testing::TestParamInfo<DocumentoItens> &info) {
                             // substr(3) drops "ID_": "ID_ORCAMENTO" becomes "ORCAMENTO", an
                             // instance name without the accents that nome carries.
                             return std::string(info.param.chave).substr(3);
                         });
