/*
 * Turns one macro list into the integer ids by which settings are addressed, and declares the two
 * lookups between an id and its name. KIVO_INI_KEYS applies whatever macro it is given to each key
 * in turn; IniKey uses it to make the enumerators, so an entry's place in the list alone decides
 * its id. The enum is unscoped and based on int, so an enumerator passes to the int key parameters
 * of IniMng without a cast, and a computed id such as USER0_FS + 2 * m is a plain int. A
 * static_assert pins the end marker, from which INI_KEY_COUNT is derived.
 */
#pragma once
// Settings key ids. The id is the index into the key-name table; the settings
// file names a key by its name, the program by its id. Ids 1 to 265 are the
// real keys, 0 ("_INI") and 266 ("_END") mark the ends of the table.
//
// The names below are both the enumerator names and the names written to the
// settings file (one list, so the two can never drift apart). Ids are fixed:
// stored files and the code depend on them. Numbered sets are consecutive:
// local-feature mode set n is ACT_MODE_OPENCV0_DETECTOR + 2n (detector) and
// ACT_MODE_OPENCV0_ETC + 2n (texts); detector parameter set m is
// USER0_DETECTOR + 2m and USER0_FS + 2m.

#include <QString>

// No entry carries an explicit value, and the compiler does not check the number in its trailing
// comment. Inserting, removing or moving an entry shifts the ids behind it: a new key placed
// before N_THREAD would turn that id from 121 into 122. Key arithmetic needs the pairs to stay
// adjacent and ascending: local-feature set 3 is 22 + 2 * 3 = 28, and USER0_FS + 2 * 19 = 71 + 38
// = 109 is USER19_FS. The repair code also steps upward from IMGF_MAX_SIZE_W_DEF. Notes in the
// list must be block comments, since a double slash would swallow the spliced lines after it.
#define KIVO_INI_KEYS(X) \
    X(VERSION) /* 1 */ \
    X(BIN_DIR) /* 2 */ \
    X(B_LOG) /* 3 */ \
    X(LANG) /* 4 */ \
    X(NODE_LEVEL_DEF) /* 5 */ \
    X(EDGE_LEVEL_DEF) /* 6 */ \
    X(FC_NSIZE) /* 7 */ \
    X(FC_N_DIV_X) /* 8 */ \
    X(FC_N_DIV_Y) /* 9 */ \
    X(FC_COLOR_VAL_SAMP) /* 10 */ \
    X(DP_SIM_VAL_SINGLE) /* 11 */ \
    X(FRM_MODE_ORG_LIST) /* 12 */ \
    X(FRM_B_MODE_ORG_LIST) /* 13 */ \
    X(USER_MODE_NAME_ORG_LIST) /* 14 */ \
    X(USER_MODE_EXPLAIN_ORG_LIST) /* 15 */ \
    X(USER_MODE_SUFFIX_ORG_LIST) /* 16 */ \
    X(FRM_MODE_LIST) /* 17 */ \
    X(I_MODE) /* 18 */ \
    X(USER_MODE_NAME_LIST) /* 19 */ \
    X(USER_MODE_EXPLAIN_LIST) /* 20 */ \
    X(USER_MODE_SUFFIX_LIST) /* 21 */ \
    X(ACT_MODE_OPENCV0_DETECTOR) /* 22 */ \
    X(ACT_MODE_OPENCV0_ETC) /* 23 */ \
    X(ACT_MODE_OPENCV1_DETECTOR) /* 24 */ \
    X(ACT_MODE_OPENCV1_ETC) /* 25 */ \
    X(ACT_MODE_OPENCV2_DETECTOR) /* 26 */ \
    X(ACT_MODE_OPENCV2_ETC) /* 27 */ \
    X(ACT_MODE_OPENCV3_DETECTOR) /* 28 */ \
    X(ACT_MODE_OPENCV3_ETC) /* 29 */ \
    X(ACT_MODE_OPENCV4_DETECTOR) /* 30 */ \
    X(ACT_MODE_OPENCV4_ETC) /* 31 */ \
    X(ACT_MODE_OPENCV5_DETECTOR) /* 32 */ \
    X(ACT_MODE_OPENCV5_ETC) /* 33 */ \
    X(ACT_MODE_OPENCV6_DETECTOR) /* 34 */ \
    X(ACT_MODE_OPENCV6_ETC) /* 35 */ \
    X(ACT_MODE_OPENCV7_DETECTOR) /* 36 */ \
    X(ACT_MODE_OPENCV7_ETC) /* 37 */ \
    X(ACT_MODE_OPENCV8_DETECTOR) /* 38 */ \
    X(ACT_MODE_OPENCV8_ETC) /* 39 */ \
    X(ACT_MODE_OPENCV9_DETECTOR) /* 40 */ \
    X(ACT_MODE_OPENCV9_ETC) /* 41 */ \
    X(ACT_MODE_OPENCV10_DETECTOR) /* 42 */ \
    X(ACT_MODE_OPENCV10_ETC) /* 43 */ \
    X(ACT_MODE_OPENCV11_DETECTOR) /* 44 */ \
    X(ACT_MODE_OPENCV11_ETC) /* 45 */ \
    X(ACT_MODE_OPENCV12_DETECTOR) /* 46 */ \
    X(ACT_MODE_OPENCV12_ETC) /* 47 */ \
    X(ACT_MODE_OPENCV13_DETECTOR) /* 48 */ \
    X(ACT_MODE_OPENCV13_ETC) /* 49 */ \
    X(ACT_MODE_OPENCV14_DETECTOR) /* 50 */ \
    X(ACT_MODE_OPENCV14_ETC) /* 51 */ \
    X(ACT_MODE_OPENCV15_DETECTOR) /* 52 */ \
    X(ACT_MODE_OPENCV15_ETC) /* 53 */ \
    X(ACT_MODE_OPENCV16_DETECTOR) /* 54 */ \
    X(ACT_MODE_OPENCV16_ETC) /* 55 */ \
    X(ACT_MODE_OPENCV17_DETECTOR) /* 56 */ \
    X(ACT_MODE_OPENCV17_ETC) /* 57 */ \
    X(ACT_MODE_OPENCV18_DETECTOR) /* 58 */ \
    X(ACT_MODE_OPENCV18_ETC) /* 59 */ \
    X(ACT_MODE_OPENCV19_DETECTOR) /* 60 */ \
    X(ACT_MODE_OPENCV19_ETC) /* 61 */ \
    X(IMGF_MAX_SIZE_W_DEF) /* 62 */ \
    X(IMGF_MAX_SIZE_H_DEF) /* 63 */ \
    X(IMGF_W_DIV_DEF) /* 64 */ \
    X(IMGF_H_DIV_DEF) /* 65 */ \
    X(IMGF_A_DIV_DEF) /* 66 */ \
    X(IMGF_N_LIMIT) /* 67 */ \
    X(IMGF_SIZE_LIMIT_RATE) /* 68 */ \
    X(IMGF_GAUSSIAN_DEF) /* 69 */ \
    X(USER0_DETECTOR) /* 70 */ \
    X(USER0_FS) /* 71 */ \
    X(USER1_DETECTOR) /* 72 */ \
    X(USER1_FS) /* 73 */ \
    X(USER2_DETECTOR) /* 74 */ \
    X(USER2_FS) /* 75 */ \
    X(USER3_DETECTOR) /* 76 */ \
    X(USER3_FS) /* 77 */ \
    X(USER4_DETECTOR) /* 78 */ \
    X(USER4_FS) /* 79 */ \
    X(USER5_DETECTOR) /* 80 */ \
    X(USER5_FS) /* 81 */ \
    X(USER6_DETECTOR) /* 82 */ \
    X(USER6_FS) /* 83 */ \
    X(USER7_DETECTOR) /* 84 */ \
    X(USER7_FS) /* 85 */ \
    X(USER8_DETECTOR) /* 86 */ \
    X(USER8_FS) /* 87 */ \
    X(USER9_DETECTOR) /* 88 */ \
    X(USER9_FS) /* 89 */ \
    X(USER10_DETECTOR) /* 90 */ \
    X(USER10_FS) /* 91 */ \
    X(USER11_DETECTOR) /* 92 */ \
    X(USER11_FS) /* 93 */ \
    X(USER12_DETECTOR) /* 94 */ \
    X(USER12_FS) /* 95 */ \
    X(USER13_DETECTOR) /* 96 */ \
    X(USER13_FS) /* 97 */ \
    X(USER14_DETECTOR) /* 98 */ \
    X(USER14_FS) /* 99 */ \
    X(USER15_DETECTOR) /* 100 */ \
    X(USER15_FS) /* 101 */ \
    X(USER16_DETECTOR) /* 102 */ \
    X(USER16_FS) /* 103 */ \
    X(USER17_DETECTOR) /* 104 */ \
    X(USER17_FS) /* 105 */ \
    X(USER18_DETECTOR) /* 106 */ \
    X(USER18_FS) /* 107 */ \
    X(USER19_DETECTOR) /* 108 */ \
    X(USER19_FS) /* 109 */ \
    X(KDTREE_NLEAF) /* 110 */ \
    X(KDTREE_NLOOP_SEARCH) /* 111 */ \
    X(NE_MAX) /* 112 */ \
    X(B_RENODE_REPAIR) /* 113 */ \
    X(THREAD_BUFSIZE_TARGET) /* 114 */ \
    X(THREAD_BUFSIZE_NODE) /* 115 */ \
    X(THREAD_BUFSIZE_EDGE) /* 116 */ \
    X(THREAD_BUFSIZE_RENODE) /* 117 */ \
    X(THREAD_BUFSIZE_REEDGE) /* 118 */ \
    X(THREAD_BUFSIZE_DATATR) /* 119 */ \
    X(THREAD_PRIORITY) /* 120 */ \
    X(N_THREAD) /* 121 */ \
    X(CMD_STACK_SIZE) /* 122 */ \
    X(KB_DOUBLE_CLICK) /* 123 */ \
    X(KB_LEVEL_PLUS) /* 124 */ \
    X(KB_LEVEL_MINUS) /* 125 */ \
    X(KB_REVIEW) /* 126 */ \
    X(KB_DELETE) /* 127 */ \
    X(COMP_TYPE) /* 128 */ \
    X(EXPLORER_PATH) /* 129 */ \
    X(BROWSER_PATH) /* 130 */ \
    X(BROWSER_ARG_LIST) /* 131 */ \
    X(INIT_AUTO_LOAD) /* 132 */ \
    X(LOAD_SAFE) /* 133 */ \
    X(RECENT_FILE_LIST) /* 134 */ \
    X(RECENT_FILE_MAX) /* 135 */ \
    X(TABLE_STATE) /* 136 */ \
    X(TABLE_SORT) /* 137 */ \
    X(VIEW_COL_THUMB_A) /* 138 */ \
    X(VIEW_COL_NAME_A) /* 139 */ \
    X(VIEW_COL_LEVEL_A) /* 140 */ \
    X(VIEW_COL_THUMB_B) /* 141 */ \
    X(VIEW_COL_NAME_B) /* 142 */ \
    X(VIEW_COL_LEVEL_B) /* 143 */ \
    X(VIEW_COL_SIM_VAL) /* 144 */ \
    X(VIEW_COL_SIM_LV) /* 145 */ \
    X(VIEW_LIMIT_EDGE) /* 146 */ \
    X(VIEW_LIMIT_EDGE1) /* 147 */ \
    X(VIEW_LIMIT_EDGE2) /* 148 */ \
    X(VIEW_LIMIT_EDGE3) /* 149 */ \
    X(VIEW_LIMIT_EDGE4) /* 150 */ \
    X(VIEW_LIMIT_EDGE5) /* 151 */ \
    X(SIM_VAL_FORMAT) /* 152 */ \
    X(VIEW_SIM_TYPE) /* 153 */ \
    X(GRP_SIM_TYPE) /* 154 */ \
    X(VIEW_SIM_VAL_VALID) /* 155 */ \
    X(VIEW_SIM_VAL_LIMIT_VIEW) /* 156 */ \
    X(VIEW_SIM_VAL_LIMIT_EDGE) /* 157 */ \
    X(GRP_SIM_TYPE_DEF) /* 158 */ \
    X(VIEW_SIM_VAL_VALID_DEF) /* 159 */ \
    X(VIEW_SIM_VAL_LIMIT_VIEW_DEF) /* 160 */ \
    X(VIEW_SIM_VAL_LIMIT_EDGE_DEF) /* 161 */ \
    X(GRP_SIM_TYPE_LIST) /* 162 */ \
    X(VIEW_SIM_VAL_VALID_LIST) /* 163 */ \
    X(VIEW_SIM_VAL_LIMIT_VIEW_LIST) /* 164 */ \
    X(VIEW_SIM_VAL_LIMIT_EDGE_LIST) /* 165 */ \
    X(VIEW_EDGE_FILTER_LEVEL_ENUM) /* 166 */ \
    X(VIEW_EDGE_FILTER_LEVEL_VAL) /* 167 */ \
    X(VIEW_NODE_FILTER_LEVEL_ENUM) /* 168 */ \
    X(VIEW_NODE_FILTER_LEVEL_VAL) /* 169 */ \
    X(VIEW_NODE_COMP_INV_ORDER) /* 170 */ \
    X(VIEW_NODE_COMP) /* 171 */ \
    X(VIEW_NODE_NAME) /* 172 */ \
    X(VIEW_THUMBNAIL) /* 173 */ \
    X(VIEW_THUMBNAIL_SIZE_W) /* 174 */ \
    X(VIEW_THUMBNAIL_SIZE_H) /* 175 */ \
    X(VIEW_THUMBNAIL_SIZE1) /* 176 */ \
    X(VIEW_THUMBNAIL_SIZE2) /* 177 */ \
    X(VIEW_THUMBNAIL_SIZE3) /* 178 */ \
    X(ALWAYS_VIEW_DATA_INFO) /* 179 */ \
    X(OPT_AUTO_RESIZE_RC) /* 180 */ \
    X(OPT_FONT_FAMILY) /* 181 */ \
    X(OPT_FONT_POINTSIZE) /* 182 */ \
    X(OPT_FONT_WEIGHT) /* 183 */ \
    X(OPT_FONT_ITALIC) /* 184 */ \
    X(OPT_DEF_FONT_FAMILY) /* 185 */ \
    X(OPT_DEF_FONT_POINTSIZE) /* 186 */ \
    X(OPT_DEF_FONT_WEIGHT) /* 187 */ \
    X(OPT_DEF_FONT_ITALIC) /* 188 */ \
    X(B_UNION_DUST) /* 189 */ \
    X(DUST_PATH) /* 190 */ \
    X(DRIVE_DUST_PATH) /* 191 */ \
    X(APP_MAX_SIZE) /* 192 */ \
    X(B_LIMIT_MEM) /* 193 */ \
    X(B_CACHE_MEM) /* 194 */ \
    X(CACHE_MEM_PATH) /* 195 */ \
    X(CACHE_APP_MAX_SIZE) /* 196 */ \
    X(N_CACHE_BLOCK) /* 197 */ \
    X(CLEAR_DUST_AT_END) /* 198 */ \
    X(CONFIRM_CLOSE_EVENT) /* 199 */ \
    X(MAINWINDOW_X) /* 200 */ \
    X(MAINWINDOW_Y) /* 201 */ \
    X(MAINWINDOW_WIDTH) /* 202 */ \
    X(MAINWINDOW_HEIGHT) /* 203 */ \
    X(MAINWINDOW_STATE) /* 204 */ \
    X(TOOLBAR_SYS_ID) /* 205 */ \
    X(TOOLBAR_SYS_LBL) /* 206 */ \
    X(TOOLBAR_BIN_ID) /* 207 */ \
    X(TOOLBAR_BIN_LBL) /* 208 */ \
    X(TOOLBAR_OPENCV_ID) /* 209 */ \
    X(TOOLBAR_OPENCV_LBL) /* 210 */ \
    X(TOOLBAR_USER0_ID) /* 211 */ \
    X(TOOLBAR_USER0_LBL) /* 212 */ \
    X(TOOLBAR_USER1_ID) /* 213 */ \
    X(TOOLBAR_USER1_LBL) /* 214 */ \
    X(TOOLBAR_USER2_ID) /* 215 */ \
    X(TOOLBAR_USER2_LBL) /* 216 */ \
    X(FRM_DIRCATE_GROUPING) /* 217 */ \
    X(FRM_DIRCATE_CTFILE_USE) /* 218 */ \
    X(FRM_DIRCATE_CTFILE) /* 219 */ \
    X(FRM_DIRCATE_DC_ACT_MODE) /* 220 */ \
    X(FRM_DIRCATE_TREE_SORT) /* 221 */ \
    X(VIEW_FILE_INFO_DETAIL) /* 222 */ \
    X(IMG_VIEW_MODE_ENUM) /* 223 */ \
    X(DLG_FILE_VIEW_X) /* 224 */ \
    X(DLG_FILE_VIEW_Y) /* 225 */ \
    X(DLG_FILE_VIEW_WIDTH) /* 226 */ \
    X(DLG_FILE_VIEW_HEIGHT) /* 227 */ \
    X(DLG_FILE_VIEW_TABLE_STATE) /* 228 */ \
    X(HIDE_FILE_VIEW_DIFF_SIM_VAL) /* 229 */ \
    X(COMP_EMP_HEAD) /* 230 */ \
    X(COMP_EMP_TAIL) /* 231 */ \
    X(VIEW_FILE_INFO) /* 232 */ \
    X(VIEW_COMMAND_BUTTON) /* 233 */ \
    X(DLG_IMAGE_VIEWER_X) /* 234 */ \
    X(DLG_IMAGE_VIEWER_Y) /* 235 */ \
    X(DLG_IMAGE_VIEWER_WIDTH) /* 236 */ \
    X(DLG_IMAGE_VIEWER_HEIGHT) /* 237 */ \
    X(DLG_DIR_EDIT_X) /* 238 */ \
    X(DLG_DIR_EDIT_Y) /* 239 */ \
    X(DLG_DIR_EDIT_W) /* 240 */ \
    X(DLG_DIR_EDIT_H) /* 241 */ \
    X(DLG_QUERY_X) /* 242 */ \
    X(DLG_QUERY_Y) /* 243 */ \
    X(DLG_QUERY_W) /* 244 */ \
    X(DLG_QUERY_H) /* 245 */ \
    X(DLG_QUERY_TABLE_STATE) /* 246 */ \
    X(DLG_QUERY_THUMB) /* 247 */ \
    X(DLG_IMAGE_LIST_X) /* 248 */ \
    X(DLG_IMAGE_LIST_Y) /* 249 */ \
    X(DLG_IMAGE_LIST_W) /* 250 */ \
    X(DLG_IMAGE_LIST_H) /* 251 */ \
    X(DLG_IL_VIEW_BUTTON_FRAME) /* 252 */ \
    X(DLG_IL_LIST_VIEW_MODE) /* 253 */ \
    X(DLG_IL_ICON_SIZE) /* 254 */ \
    X(DLG_IL_ZOOM_TYPE) /* 255 */ \
    X(DLG_IL_MOUSE_CLICK_MODE) /* 256 */ \
    X(DLG_IL_MOUSE_WHEEL_MODE) /* 257 */ \
    X(DLG_IL_MOUSE_WHEEL_SENSITIVE) /* 258 */ \
    X(DLG_IL_INIT_SCROLL_AT_REDRAW) /* 259 */ \
    X(DLG_IL_SPLIT_SIZE0) /* 260 */ \
    X(DLG_IL_SPLIT_SIZE1) /* 261 */ \
    X(FRM_RE_DIRE) /* 262 */ \
    X(INI_VER) /* 263 */ \
    X(ZUD) /* 264 */ \
    X(DDEBUG) /* 265 */

// With int as the fixed underlying type, any int can be cast to IniKey with a defined result, even
// when it matches no enumerator; a range check is therefore still needed wherever an id is used as
// a table index. Being unscoped, the enumerators land in the global namespace of each file that
// includes this header. Short names such as VERSION, LANG or COMP_TYPE must therefore not be
// defined as macros before the include, because the preprocessor would replace them inside the
// list, and must not clash with other global names.
enum IniKey : int {
    // The explicit 0 anchors the numbering: each enumerator after it is its predecessor plus one,
    // so VERSION becomes 1, BIN_DIR 2, and so on down the list. Another start value would shift
    // all the real keys at once. The marker fills slot 0, so an id can index the name table
    // directly, without subtracting one.
    INI_KEY_BEGIN = 0, // "_INI"
// Reduces an entry to its bare name and a comma, so X(VERSION) becomes "VERSION,". The comma
// behind the last entry, DDEBUG, is needed because INI_KEY_END follows it. The helper is undefined
// right after its use and stays out of the including files. Another expansion of the same list can
// pass a macro of its own, for example one that applies the # operator to the name and so yields
// the strings in exactly the order of the ids.
#define KIVO_INI_KEY_ENUM(name) name,
    // The preprocessor first puts the helper's name in place of X, then rescans the result and
    // expands each call, which leaves 265 enumerators on a single logical line. A duplicate or
    // misspelt entry in the list is therefore an error of this expansion, and compilers tend to
    // point here as well as at the list itself.
    KIVO_INI_KEYS(KIVO_INI_KEY_ENUM)
#undef KIVO_INI_KEY_ENUM
    INI_KEY_END        // "_END" = 266
};

// The marker comes out as 265 entries + 1 = 266, so adding or dropping a single key stops the
// build. The check sees the count only: swapping two names, or removing one and adding another
// elsewhere, still gives 266 although ids have moved. A key appended after DDEBUG takes id 266 and
// pushes the marker to 267; the number here then has to be raised with it, as do the ranges given
// in comments. An array indexed by id needs INI_KEY_COUNT elements, 267 at present, because both
// markers occupy a slot.
static_assert(INI_KEY_END == 266, "settings key table must end at id 266");

// Number of entries of the key-name table (ids 0 to 266).
constexpr int INI_KEY_COUNT = INI_KEY_END + 1;

// Name of a key id as used in the settings file ("_INI", "VERSION", ...,
// "_END"); nullptr outside 0..266.
const char *iniKeyName(int id);
// Id of a key name (exact, case-sensitive); -1 when the name is not in the table.
int iniKeyFromName(const QString &name);
