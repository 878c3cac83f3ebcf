#pragma once

#include <QString>

// Text of distributed documents, which some issuers write with HTML
// character entities: the XML entities, numeric references (decimal and
// hexadecimal) and the named Latin-1 letters and signs ("&aacute;",
// "&Atilde;", "&ccedil;", "&ordm;", ...) become their characters; an unknown
// name stays as written. Trimmed.
QString DecodificarEntidadesHTML(const QString &Texto);
