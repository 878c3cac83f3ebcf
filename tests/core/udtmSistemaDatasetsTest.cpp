/*
 * Exercises the datasets of the system data module against the test database. New rows draw their
 * ids from named counters through GerarID, and posts stamp the current user and time. Lookup
 * fields and child datasets follow the current group or user, and passwords are stored only as
 * hashes. Each test gets the module from sistema() and checks results through the dataset fields
 * or through direct SQL with valores and executar. The module also serves base windows until
 * fecharSistema destroys it.
 */
#include "SistemaTestSupport.h"

#include "core/Senhas.h"
#include "core/umstCadastro.h"
#include "platform/db/Script.h"

class DatasetsSistemaTest : public SistemaTest {};

TEST_F(DatasetsSistemaTest, NewRowsTakeTheirIdFromTheirCounter)
{
    TdtmSistema &s = sistema();
    // Each case pairs a dataset with the counter key that GerarID takes and the key field that its
    // new row fills from that counter.
    struct Caso {
        Query *dataset;
        const char *chave;
        const char *campo;
    };
    const Caso casos[] = {
        {&s.tblAcessos, "SIS_ACESSOS", "ID_ACESSO"},
        {&s.tblGrupos, "SIS_GRUPOS", "ID_GRUPO"},
        {&s.tblRelatorios, "SIS_RELATORIOS", "ID_RELATORIO"},
        {&s.tblImpressoras, "SIS_IMPRESSORAS", "ID_IMPRESSORA"},
        // Not the table's name.
        {&s.tblIdentificacaoISO, "SIS_IDENTIFICACAO", "ID_IDENTIFICACAO"},
        {&s.tblUsuarios, "SIS_USUARIOS", "ID_USUARIO"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.chave);
        // GerarID advances the counter on every call, so the row gets the next value: if this read
        // gives 5, Append gives the row 6, and the next call gives 7.
        const int esperado = s.GerarID(caso.chave) + 1;
        caso.dataset->Open();
        caso.dataset->Append();
        EXPECT_EQ(caso.dataset->FieldByName(caso.campo).AsInteger(), esperado);
        caso.dataset->Cancel();
        // The id is spent although the row was not posted.
        EXPECT_EQ(s.GerarID(caso.chave), esperado + 1);
    }
}

TEST_F(DatasetsSistemaTest, PostsStampTheUserAndTheLocalTime)
{
    TdtmSistema &s = sistema();
    // Set by hand so that the stamped value can be told apart from the user id 0 that the module
    // starts with.
    s.IdUsuario = 42;
    // Two seconds earlier, so that a stamp rounded or cut to the second still does not come out
    // earlier than this reading.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);

    s.tblGrupos.Append();
    s.tblGrupos.FieldByName("TX_DESCRICAO").SetAsString("VENDEDORES");
    s.tblGrupos.Post();
    const int grupo = s.tblGrupos.FieldByName("ID_GRUPO").AsInteger();
    EXPECT_EQ(s.tblGrupos.FieldByName("ID_USUARIO").AsInteger(), 42);
    EXPECT_GE(s.tblGrupos.FieldByName("DT_ATUALIZACAO").AsDateTime(), antes);

    // These three datasets get no value before Post, so the user and the date can only come from
    // the stamping.
    for (Query *dataset : {&s.tblRelatorios, &s.tblImpressoras, &s.tblIdentificacaoISO}) {
        dataset->Open();
        dataset->Append();
        dataset->Post();
        EXPECT_EQ(dataset->FieldByName("ID_USUARIO").AsInteger(), 42) << dataset->Name().toStdString();
        EXPECT_GE(dataset->FieldByName("DT_ATUALIZACAO").AsDateTime(), antes);
    }

    // The company table holds its one seeded row, so Edit changes that row; the check reads the
    // stored column, so the stamp must have reached the database.
    s.tblEmpresa.Open();
    s.tblEmpresa.Edit();
    s.tblEmpresa.FieldByName("TX_FANTASIA").SetAsString("LOJA");
    s.tblEmpresa.Post();
    EXPECT_EQ(valores("SELECT ID_USUARIO FROM SIS_EMPRESA"), QStringList{"42"});

    // A new user takes the current group; its own id is its key, so only the date is stamped.
    s.tblUsuarios.Append();
    EXPECT_EQ(s.tblUsuarios.FieldByName("ID_GRUPO").AsInteger(), grupo);
    s.tblUsuarios.FieldByName("TX_NOME").SetAsString("ANA");
    s.tblUsuarios.Post();
    const int ana = s.tblUsuarios.FieldByName("ID_USUARIO").AsInteger();
    // The new user's id comes from its counter and not from IdUsuario.
    EXPECT_NE(ana, 42);
    EXPECT_GE(s.tblUsuarios.FieldByName("DT_ATUALIZACAO").AsDateTime(), antes);
    // The group name is looked up from the group id, here the group posted above.
    EXPECT_EQ(s.tblUsuarios.FieldByName("TX_GRUPO").AsString(), "VENDEDORES");

    // Opened after the post, the group's users dataset holds only ANA, so it follows the current
    // group row.
    s.tblGruposUsuarios.Open();
    EXPECT_EQ(s.tblGruposUsuarios.RecordCount(), 1);
    EXPECT_EQ(s.tblGruposUsuarios.FieldByName("TX_NOME").AsString(), "ANA");

    // The right is inserted by SQL so that the dataset itself fills only the group and the user of
    // the rights row.
    executar("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (500, 'OVN')");
    s.tblGruposAcessos.Open();
    s.tblGruposAcessos.Append();
    s.tblGruposAcessos.FieldByName("ID_ACESSO").SetAsInteger(500);
    s.tblGruposAcessos.FieldByName("TP_ACESSO").SetAsString("S");
    s.tblGruposAcessos.Post();
    // The rights row took its group from the current group row and its user from IdUsuario.
    EXPECT_EQ(valores("SELECT ID_GRUPO || '|' || ID_USUARIO FROM SIS_GRUPOS_ACESSOS"),
              QStringList{QString("%1|42").arg(grupo)});
}

TEST_F(DatasetsSistemaTest, UsersOfAGroupWithoutGroupsHaveNoGroup)
{
    TdtmSistema &s = sistema();
    executar("DELETE FROM SIS_USUARIOS");
    executar("DELETE FROM SIS_GRUPOS");
    // Refresh makes the dataset see the deletes made behind it by SQL; without it the stale rows
    // would still give it a current group.
    s.tblGrupos.Refresh();
    ASSERT_TRUE(s.tblGrupos.IsEmpty());
    s.tblGruposUsuarios.Open();
    s.tblGruposUsuarios.Append();
    EXPECT_TRUE(s.tblGruposUsuarios.FieldByName("ID_GRUPO").IsNull());
    // The user id still comes from its counter when there is no group to take.
    EXPECT_GT(s.tblGruposUsuarios.FieldByName("ID_USUARIO").AsInteger(), 0);
    s.tblGruposUsuarios.Cancel();
}

TEST_F(DatasetsSistemaTest, RightsPictureFollowsTheRight)
{
    TdtmSistema &s = sistema();
    const int grupo = s.tblGrupos.FieldByName("ID_GRUPO").AsInteger();
    const struct {
        const char *acesso;
        QVariant imagem;
    } casos[] = {{"N", 1}, {"S", 2}, {"C", 3}, {"X", QVariant()}, {"", QVariant()}};
    int id = 0;
    for (const auto &caso : casos) {
        ++id;
        // Access codes are padded to two digits, so id 3 gives OVN.03, and each one gets its own
        // rights row in the current group.
        executar(QString("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (%1, 'OVN.%2')").arg(id).arg(id, 2, 10, QChar('0')));
        executar(QString("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO, ID_USUARIO) VALUES (%1, %2, '%3', 0)")
                     .arg(grupo)
                     .arg(id)
                     .arg(caso.acesso));
    }
    // Refresh picks up the five rows inserted behind the dataset.
    s.tblGruposAcessos.Refresh();
    ASSERT_EQ(s.tblGruposAcessos.RecordCount(), 5);
    id = 0;
    for (const auto &caso : casos) {
        // Locate moves to each row by access id, so the checks do not depend on the order of the
        // rows.
        ASSERT_TRUE(s.tblGruposAcessos.Locate("ID_ACESSO", ++id));
        EXPECT_EQ(s.tblGruposAcessos.FieldByName("CD_ACESSO").AsString(), QString("OVN.%1").arg(id, 2, 10, QChar('0')));
        EXPECT_EQ(s.tblGruposAcessos.FieldByName("NR_IMAGEM").Value(), caso.imagem) << caso.acesso;
    }
}

TEST_F(DatasetsSistemaTest, UsersWindowUseAlwaysReadsEmpty)
{
    TdtmSistema &s = sistema();
    const int usuario = s.tblUsuarios.FieldByName("ID_USUARIO").AsInteger();
    executar(QString("INSERT INTO SIS_USUARIOS_ACESSOS (ID_ITEM, ID_USUARIO, TX_FORMULARIO) VALUES (1, %1, 'cadClientes')")
                 .arg(usuario));
    // The inserted row belongs to the current user, so the empty result cannot come from a
    // mismatch of user.
    s.tblUsuariosAcessos.Open();
    EXPECT_TRUE(s.tblUsuariosAcessos.IsEmpty());
}

TEST_F(DatasetsSistemaTest, CostCentresOfTheCurrentUserByTitle)
{
    TdtmSistema &s = sistema();
    // The financial module's table, created here when its own schema is not there yet.
    Script criar(database().connection());
    criar.SetIgnoreErrors(true);
    criar.SetSQL("CREATE TABLE QSV_CENTROSCUSTO (ID_CENTROCUSTO INTEGER NOT NULL PRIMARY KEY, TX_TITULO VARCHAR(60));");
    // Errors on this connection are answered with Abort, set before Execute, so the ignored CREATE
    // of a table that already exists does not reach the module's own handler and its boxes.
    database().connection().SetErrorHandler([](const DatabaseError &) { return ErrorDecision::Abort; });
    criar.Execute();
    executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO) VALUES (901, 'VENDAS')");
    executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO) VALUES (902, 'ADMINISTRAÇÃO')");
    const int usuario = s.tblUsuarios.FieldByName("ID_USUARIO").AsInteger();
    for (int centro : {901, 902})
        executar(QString("INSERT INTO SIS_USUARIOS_CENTROSCUSTO (ID_USUARIO, ID_CENTROCUSTO) VALUES (%1, %2)")
                     .arg(usuario)
                     .arg(centro));
    s.tblUsuariosCentrosCusto.Open();
    QStringList titulos;
    for (s.tblUsuariosCentrosCusto.First(); !s.tblUsuariosCentrosCusto.Eof(); s.tblUsuariosCentrosCusto.Next())
        titulos << s.tblUsuariosCentrosCusto.FieldByName("TX_TITULO").AsString();
    // ADMINISTRAÇÃO comes before VENDAS although its id 902 is the larger, so the rows are ordered
    // by title.
    EXPECT_EQ(titulos, QStringList({QString::fromUtf8("ADMINISTRAÇÃO"), "VENDAS"}));
}

TEST_F(DatasetsSistemaTest, SettingAPasswordKeepsOnlyItsHash)
{
    TdtmSistema &s = sistema();
    s.tblUsuarios.Edit();
    // A stale confirmation is set first, so that the check below shows DefinirSenha clears it.
    s.tblUsuarios.FieldByName("TX_SENHA2").SetAsString("velha");
    TdtmSistema::DefinirSenha(s.tblUsuarios, QString::fromUtf8("Pão123"));
    s.tblUsuarios.Post();
    const QString gravada = valores("SELECT TX_SENHA FROM SIS_USUARIOS").value(0);
    EXPECT_FALSE(gravada.contains(QString::fromUtf8("Pão")));
    // Both the upper-case and the lower-case form match, accented letters included, so the hash is
    // compared without regard to case.
    EXPECT_TRUE(SenhaConfere(QString::fromUtf8("PÃO123"), gravada));
    EXPECT_TRUE(SenhaConfere(QString::fromUtf8("pão123"), gravada));
    EXPECT_EQ(valores("SELECT COUNT(*) FROM SIS_USUARIOS WHERE TX_SENHA2 IS NULL"), QStringList{"1"});
}

TEST_F(DatasetsSistemaTest, ServesTheBaseWindowsWhileItLives)
{
    TdtmSistema &s = sistema();
    // The module registers itself as the services of the base windows for as long as it exists.
    ASSERT_EQ(baseFormServices(), &s);
    {
        // Building a base window reports its name to the services, which keep it in Formulario.
        TmstCadastro janela(QStringLiteral("cadProdutos"));
        EXPECT_EQ(s.Formulario, QStringLiteral("cadProdutos"));
    }
    EXPECT_EQ(&baseFormServices()->Usuarios(), &s.tblUsuarios);
    EXPECT_EQ(&baseFormServices()->IdentificacaoISO(), &s.tblIdentificacaoISO);
    // Closing the module removes the registration.
    fecharSistema();
    EXPECT_EQ(baseFormServices(), nullptr);
}
