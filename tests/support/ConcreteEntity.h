#pragma once

// Makes an entity class whose drawing protocol is still to come concrete,
// so that tests can build instances and read what the class already offers.

#include "core/model/UDrawObject.h"

#include <memory>
#include <string>
#include <utility>

namespace ordax::test {

template <class TEntity>
class TConcrete final : public TEntity {
public:
    using TEntity::TEntity;

    void Draw(TCADRenderContext&, const TViewportParams&) override {}
    std::unique_ptr<TDrawObject> Clone() const override { return nullptr; }
    std::string GetTypeName() const override { return "Concrete"; }
};

} // namespace ordax::test
