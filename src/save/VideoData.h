/*
 * Names the advertising placements as compile-time strings and gathers them into two arrays, one
 * per kind, that other code can walk. The arrays are filled by hand, so a new placement must be
 * added both as a constant and in the matching array.
 */
#pragma once
#include <array>

namespace zb {

/// Advertising placements: "p_" are interstitials, "v_" rewarded videos.
struct VideoData {
    // These are plain character pointers, so == between two of them compares addresses; compare
    // the text, for instance through std::string_view.
    static constexpr const char* p_game_win = "game_win";
    static constexpr const char* p_game_fail = "game_fail";
    static constexpr const char* p_game_in_oppo = "game_in_oppo";
    static constexpr const char* p_sign_game_oppo = "sign_game_oppo";
    static constexpr const char* p_game_in = "game_in";
    static constexpr const char* p_exit_game = "exit_game";
    static constexpr const char* v_item_mfzs = "item_mfzs";
    static constexpr const char* v_double_mfzs = "double_mfzs";
    static constexpr const char* v_pass_mfzs = "pass_mfzs";
    static constexpr const char* v_level_win_mfzs = "level_win_mfzs";
    static constexpr const char* v_dj_mfzs = "dj_mfzs";
    static constexpr const char* v_gift_mfzs = "gift_mfzs";
    // A separate placement from v_skin_mfzs below: the two strings differ, and both are listed in
    // RewardedVideos.
    static constexpr const char* v_skin = "skin";
    static constexpr const char* v_skin_mfzs = "skin_mfzs";
    static constexpr const char* v_shop_mfzs = "shop_mfzs";
    static constexpr const char* v_home_mfzs = "home_mfzs";
    static constexpr const char* v_sign_mfzs = "sign_mfzs";
    static constexpr const char* v_fast_mfzs = "fast_mfzs";
    static constexpr const char* v_box_mfzs = "box_mfzs";
    static constexpr const char* v_mission_mfzs = "mission_mfzs";
    static constexpr const char* v_coin_mfzs = "coin_mfzs";
    static constexpr const char* v_upgrade_dj_mfzs = "upgrade_dj_mfzs";

    /// Every interstitial and every rewarded video above: what a channel configuration must answer for.
    static constexpr std::array Interstitials = {p_game_win,       p_game_fail, p_game_in_oppo,
                                                 p_sign_game_oppo, p_game_in,   p_exit_game};
    // The array size is deduced from the list, here 16 names against 6 interstitials, so the
    // compiler does not notice a forgotten one. The arrays must stay below the constants, because
    // a static member's initializer can only use names already declared.
    static constexpr std::array RewardedVideos = {
        v_item_mfzs, v_double_mfzs,  v_pass_mfzs, v_level_win_mfzs, v_dj_mfzs,   v_gift_mfzs,
        v_skin,      v_skin_mfzs,    v_shop_mfzs, v_home_mfzs,      v_sign_mfzs, v_fast_mfzs,
        v_box_mfzs,  v_mission_mfzs, v_coin_mfzs, v_upgrade_dj_mfzs};
};

}  // namespace zb
