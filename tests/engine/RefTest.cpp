/*
 * Counts destructor calls to show that draining the pool destroys an object nobody retained, while
 * one held by a RefPtr lives on until that holder is reset.
 */
#include <gtest/gtest.h>

#include "base/Ref.h"

namespace {
struct Probe : tk::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};
}  // namespace

TEST(Ref, PoolReleasesAtDrainUnlessRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    tk::RefPtr<Probe> holder(kept);
    tk::AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    holder.reset();
    EXPECT_EQ(deaths, 2);
}
