#pragma once
// TKlvEnumSet: a set of the members of a small enumeration, held as a bit mask (bit n = member of
// ordinal n), which is how the published-property tables and the streams carry sets.

#include <cstdint>
#include <initializer_list>

namespace klv {

template <class E, int Count>
class TKlvEnumSet {
    static_assert(Count > 0 && Count <= 32, "a set holds at most 32 members");

public:
    using Mask = uint32_t;

    constexpr TKlvEnumSet() = default;
    constexpr TKlvEnumSet(std::initializer_list<E> members) {
        for (E m : members) FBits |= Bit(m);
    }
    constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
    constexpr void Include(E m) { FBits |= Bit(m); }
    constexpr void Exclude(E m) { FBits &= ~Bit(m); }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr Mask Bits() const { return FBits; }
    // Bits beyond the enumeration's members are dropped.
    static constexpr TKlvEnumSet FromBits(Mask bits) {
        TKlvEnumSet s;
        s.FBits = bits & kAll;
        return s;
    }
    friend constexpr bool operator==(TKlvEnumSet, TKlvEnumSet) = default;

private:
    static constexpr Mask kAll = Count == 32 ? ~Mask(0) : (Mask(1) << Count) - 1;
    static constexpr Mask Bit(E m) { return Mask(1) << static_cast<int>(m); }
    Mask FBits = 0;
};

}  // namespace klv
