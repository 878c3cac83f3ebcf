// The delete of the record windows under the system's own error handler:
// a refused delete says so once, and a declared cascade is all or nothing.

#include "SistemaTestSupport.h"

#include "core/umstCadastro.h"
#include "platform/ui/DataSource.h"
#include "support/WindowTesting.h"

#include <QPointer>
#include <QPushButton>

namespace {

// Used as the cascade's refusal text, so the warning shown after a refused cascade can be told
// apart from the default refusal text.
const QString RecusaGrupo = QStringLiteral("Este GRUPO está sendo utilizado e não pode ser apagado");

} // namespace

// A bare record window whose data source is the system's groups table.
class TcadGruposTeste : public TmstCadastro {
public:
    explicit TcadGruposTeste(TdtmSistema &sistema)
        : TmstCadastro(QStringLiteral("cadGruposTeste"))
    {
        setWindowTitle(QStringLiteral("Grupos de Teste"));
        dtsDB->SetDataSet(&sistema.tblGrupos);
    }
};

class ExclusaoRegistroTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        // One row referencing group 50 makes the database refuse to delete that group until the
        // row is removed.
        executar(QStringLiteral("CREATE TABLE TST_REFERENCIAS (ID INTEGER NOT NULL PRIMARY KEY, "
                                "ID_GRUPO INTEGER REFERENCES SIS_GRUPOS (ID_GRUPO))"));
        executar(QStringLiteral("INSERT INTO SIS_GRUPOS (ID_GRUPO, TX_DESCRICAO, ID_USUARIO) VALUES (50, 'VENDAS', 0)"));
        for (int id : {51, 52})
            executar(QStringLiteral("INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, ID_GRUPO) VALUES (%1, 'U%1', 50)")
                         .arg(id));
        executar(QStringLiteral("INSERT INTO TST_REFERENCIAS (ID, ID_GRUPO) VALUES (1, 50)"));
        TdtmSistema &modulo = sistema();
        // Opened so that it holds the two users of group 50 once the group is the current record.
        modulo.tblGruposUsuarios.Open();
        janela = new TcadGruposTeste(modulo);
        ShowActive(*janela);
        ASSERT_TRUE(modulo.tblGrupos.Locate(QStringLiteral("ID_GRUPO"), 50));
        ASSERT_EQ(modulo.tblGruposUsuarios.RecordCount(), 2);
    }
    void TearDown() override
    {
        // data() is null if the window is already gone, and deleting a null pointer does nothing.
        delete janela.data();
        SistemaTest::TearDown();
    }
    int usuariosDoGrupo() { return valores(QStringLiteral("SELECT COUNT(*) FROM SIS_USUARIOS WHERE ID_GRUPO = 50")).value(0).toInt(); }

    QPointer<TcadGruposTeste> janela;
};

TEST_F(ExclusaoRegistroTest, ARefusedDeleteShowsTheWindowsTextOnceAndIsLogged)
{
    // Answers are queued in order: Yes to the confirmation, then Ok to the warning.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    janela->findChild<QPushButton *>(QStringLiteral("btnApagar"))->click();

    // Two dialogs only: the confirmation and one warning, with no second error from the handler.
    ASSERT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(dialogs->shown().front().text, QStringLiteral("Deseja apagar este registro?"));
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Warning);
    EXPECT_EQ(dialogs->lastText(), TmstCadastro::DeleteRefusedText());
    EXPECT_TRUE(textoLog().contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive)) << textoLog().toStdString();
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_EQ(sistema().tblGrupos.FieldByName(QStringLiteral("ID_GRUPO")).AsInteger(), 50);
    EXPECT_EQ(contar(QStringLiteral("SIS_GRUPOS WHERE ID_GRUPO = 50")), 1);
}

TEST_F(ExclusaoRegistroTest, ACascadeIsAllOrNothingAndTellsTheCaller)
{
    TdtmSistema &modulo = sistema();
    // The cascade holds the confirmation text, the detail tables deleted first, and the text shown
    // when it is refused.
    janela->SetDeleteCascade({QStringLiteral("O grupo e seus usuários serão apagados. Confirma?"),
                              {&modulo.tblGruposUsuarios}, RecusaGrupo});

    // Answering No returns Cancelled without deleting anything.
    dialogs->Answer(DialogService::No);
    EXPECT_EQ(janela->DeleteRecord(), DeleteResult::Cancelled);

    // The users go, then the group is refused: the users come back.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    const size_t antes = dialogs->shown().size();
    EXPECT_EQ(janela->DeleteRecord(), DeleteResult::Refused);
    // The cascade's confirmation and one warning, using the cascade's own refusal text.
    ASSERT_EQ(dialogs->shown().size(), antes + 2);
    EXPECT_EQ(dialogs->lastText(), RecusaGrupo);
    EXPECT_EQ(usuariosDoGrupo(), 2);
    EXPECT_EQ(modulo.tblGruposUsuarios.RecordCount(), 2);
    // After the rollback the detail table is back in Browse with both users.
    EXPECT_EQ(modulo.tblGruposUsuarios.State(), DatasetState::Browse);

    // With the reference gone the group can be deleted, so only the Yes to the confirmation is
    // queued.
    executar(QStringLiteral("DELETE FROM TST_REFERENCIAS"));
    dialogs->Answer(DialogService::Yes);
    EXPECT_EQ(janela->DeleteRecord(), DeleteResult::Deleted);
    EXPECT_EQ(usuariosDoGrupo(), 0);
    EXPECT_EQ(contar(QStringLiteral("SIS_GRUPOS WHERE ID_GRUPO = 50")), 0);
}
