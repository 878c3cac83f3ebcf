#pragma once

#include <QString>

namespace mdfe {

// One seal: of the manifest, of the road vehicle, of a transport or a cargo unit.
class TlacresCollectionItem {
public:
    QString nLacre;
};

} // namespace mdfe
