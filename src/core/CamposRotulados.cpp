#include "core/CamposRotulados.h"

#include "core/JanelasCadastro.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"

#include <QGridLayout>
#include <QLabel>

namespace {

CampoDeclarado campo(CampoDeclarado::Tipo tipo, const QString &legenda, const QString &nome, const QString &campoDados)
{
    CampoDeclarado declarado;
    declarado.tipo = tipo;
    declarado.legenda = legenda;
    declarado.nome = nome;
    declarado.campo = campoDados;
    return declarado;
}

QWidget *novoControle(const CampoDeclarado &declarado, QWidget *pai, DataSource *fonte)
{
    switch (declarado.tipo) {
    case CampoDeclarado::Tipo::Edit:
        return NovoEdit(pai, declarado.nome, fonte, declarado.campo);
    case CampoDeclarado::Tipo::Memo:
        return NovoMemo(pai, declarado.nome, fonte, declarado.campo);
    case CampoDeclarado::Tipo::Data:
        return NovaData(pai, declarado.nome, fonte, declarado.campo);
    case CampoDeclarado::Tipo::Lookup:
        return NovoLookup(pai, declarado.nome, fonte, declarado.campo);
    case CampoDeclarado::Tipo::Combo:
        return NovoCombo(pai, declarado.nome, fonte, declarado.campo, declarado.legendas, declarado.valores);
    case CampoDeclarado::Tipo::Check:
        return NovoCheck(pai, declarado.nome, declarado.legendas.value(0), fonte, declarado.campo);
    case CampoDeclarado::Tipo::Controle:
        break;
    }
    return declarado.controle;
}

} // namespace

CampoDeclarado CampoDeclarado::Colunas(int n) const
{
    CampoDeclarado largo = *this;
    largo.colunas = n;
    return largo;
}

CampoDeclarado CampoEdit(const QString &legenda, const QString &nome, const QString &campoDados)
{
    return campo(CampoDeclarado::Tipo::Edit, legenda, nome, campoDados);
}

CampoDeclarado CampoMemo(const QString &legenda, const QString &nome, const QString &campoDados)
{
    return campo(CampoDeclarado::Tipo::Memo, legenda, nome, campoDados);
}

CampoDeclarado CampoData(const QString &legenda, const QString &nome, const QString &campoDados)
{
    return campo(CampoDeclarado::Tipo::Data, legenda, nome, campoDados);
}

CampoDeclarado CampoLookup(const QString &legenda, const QString &nome, const QString &campoLookup)
{
    return campo(CampoDeclarado::Tipo::Lookup, legenda, nome, campoLookup);
}

CampoDeclarado CampoCombo(const QString &legenda, const QString &nome, const QString &campoDados,
                          const QStringList &legendas, const QStringList &valores)
{
    CampoDeclarado combo = campo(CampoDeclarado::Tipo::Combo, legenda, nome, campoDados);
    combo.legendas = legendas;
    combo.valores = valores;
    return combo;
}

CampoDeclarado CampoCheck(const QString &nome, const QString &texto, const QString &campoDados)
{
    CampoDeclarado check = campo(CampoDeclarado::Tipo::Check, QString(), nome, campoDados);
    check.legendas = {texto};
    return check;
}

CampoDeclarado CampoControle(const QString &legenda, QWidget *controle)
{
    CampoDeclarado pronto = campo(CampoDeclarado::Tipo::Controle, legenda, controle->objectName(), QString());
    pronto.controle = controle;
    return pronto;
}

CamposRotulados::CamposRotulados(QGridLayout *grade, QWidget *pai, DataSource *fonte,
                                 std::initializer_list<LinhaDeclarada> linhas)
{
    for (const LinhaDeclarada &linha : linhas) {
        int coluna = 0;
        for (const CampoDeclarado &declarado : linha.campos) {
            QWidget *controle = novoControle(declarado, pai, fonte);
            // Each control made before its label, as LinhaRotulada's pairs are.
            const CampoRotulado par(declarado.legenda, controle);
            grade->addWidget(par.rotulo, linha.linha, coluna);
            grade->addWidget(controle, linha.linha, coluna + 1, 1, declarado.colunas);
            guardar(declarado, controle);
            coluna += 1 + declarado.colunas;
        }
    }
}

void CamposRotulados::guardar(const CampoDeclarado &declarado, QWidget *controle)
{
    if (!declarado.nome.isEmpty())
        m_controles.insert(declarado.nome, controle);
}
