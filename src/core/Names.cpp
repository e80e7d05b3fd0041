/*
 * Holds the fixed table of given names and draws one from it by index. Each entry weighs the same,
 * so an initial with more names comes up more often: A has 11 of the 152 entries, Q has one. Count
 * in the header must match the list whenever a name is added or removed. Too many names for Count
 * fail to compile, while too few leave null pointers at the end that GetRandom could return.
 */
#include "src/core/Names.h"

#include "engine/random/Random.h"

namespace zb {

// One line per initial: English names, then Japanese ones.
// clang-format off
const std::array<const char*, Names::Count> Names::List = {
    "Aaron", "Abigail", "Adam", "Alice", "Amber", "Andrew", "Anna", "Aiko", "Akira", "Asuka", "Ayumi",
    "Bella", "Benjamin", "Brandon", "Brooke", "Banri",
    "Caleb", "Charles", "Charlotte", "Chloe", "Claire", "Chiaki", "Chihiro", "Chiyo",
    "Daisy", "Daniel", "David", "Dylan", "Daichi", "Daisuke",
    "Edward", "Eleanor", "Emily", "Ethan", "Evelyn", "Eiji", "Emi", "Erika",
    "Felix", "Finn", "Fiona", "Freya", "Fumiko", "Fuyuki",
    "Gavin", "Gemma", "George", "Grace", "Genji", "Goro",
    "Hannah", "Harper", "Henry", "Hugo", "Haruka", "Haruto", "Hikari", "Hiroshi",
    "Ian", "Isaac", "Isabel", "Ivy", "Ichiro", "Izumi",
    "Jack", "James", "Jasmine", "Julia", "Jun", "Junko",
    "Kate", "Kevin", "Kyle", "Kylie", "Kaito", "Kazuki", "Keiko", "Kenji",
    "Liam", "Lily", "Lucas", "Luna",
    "Mason", "Matthew", "Mia", "Molly", "Mai", "Makoto", "Minoru", "Misaki",
    "Natalie", "Nathan", "Noah", "Nora", "Nanami", "Naoki", "Natsuki",
    "Oliver", "Olivia", "Oscar", "Owen", "Orie", "Osamu",
    "Paige", "Patrick", "Penny", "Peter",
    "Quinn",
    "Robert", "Rose", "Ruby", "Ryan", "Ren", "Riko", "Rin", "Ryota",
    "Samuel", "Sarah", "Simon", "Sophia", "Sakura", "Satoshi", "Shota", "Sora",
    "Taylor", "Tessa", "Thomas", "Tyler", "Takumi", "Taro", "Tomoko", "Tsubasa",
    "Uma", "Ukyo", "Umi",
    "Victor", "Vincent", "Violet",
    "Wendy", "William", "Wyatt", "Wataru",
    "Xavier",
    "Yvonne", "Yoshiro", "Yui", "Yuki", "Yuna", "Yuto",
    "Zachary", "Zoe", "Zenji",
};
// clang-format on

const char* Names::GetRandom(Random& random) {
    // Count is passed as the upper bound, so Range must exclude it: the last valid index is 151.
    return List[static_cast<size_t>(random.Range(0, static_cast<int>(Count)))];
}

}  // namespace zb
