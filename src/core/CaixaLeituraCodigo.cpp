#include "core/CaixaLeituraCodigo.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

CaixaLeituraCodigo::CaixaLeituraCodigo(QWidget *parent) : QLineEdit(parent)
{
    // Enter reads the code here rather than moving to the next control.
    SetTag(this, 1);
    connect(this, &QLineEdit::returnPressed, this, [this] { Ler(); });
    ControlEvents::Of(this).OnExit = [this] { Ler(); };
}

QString CaixaLeituraCodigo::TextoNaoCadastrado()
{
    return u"CÓDIGO NÃO CADASTRADO"_s;
}

bool CaixaLeituraCodigo::Ler()
{
    const QString codigo = text().trimmed();
    if (codigo.isEmpty() || m_lendo || !Procurar)
        return false;
    // The message box takes the focus away: that exit must not read again.
    m_lendo = true;
    const auto fim = qScopeGuard([this] { m_lendo = false; });
    clear();
    const std::optional<int> id = Procurar(codigo);
    if (!id) {
        Dialogs().Beep();
        Dialogs().Warning(TextoNaoCadastrado());
        setFocus();
        return false;
    }
    if (Encontrado)
        Encontrado(*id);
    return true;
}
