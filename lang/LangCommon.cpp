/*
 * Holds the built-in texts and settings that stand in for entries the language file lacks, and
 * words failures for the user. Constant tables pair each key with its default; the accessors hand
 * out whole tables, and the lookups return a single row or null. LangFileText joins table and
 * file: it finds the default for a base name, builds the key of the wanted language and asks the
 * ini file. The failure functions choose a message key from an exception or errno value and get
 * the words through the caller's callback, so they do not depend on the file or the language
 * themselves.
 */
#include "lang/LangCommon.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/FontFailure.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/ReplaceRights.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Each row ties a key to its flag, and FindLangOption looks it up by the whole key, so
// "datalink5_option" and "datalink5_1_option" are separate settings with flags of their own (true
// and false). A new row needs no count changed elsewhere, because Table takes the length from the
// array.
const TLangOption kOptions[] = {
    {"esc_option", true},          {"lcd_option", true},          {"demo_option", true},
    {"mc_option", false},          {"datalink1_option", true},    {"datalink2_option", true},
    {"datalink3_option", true},    {"datalink4_option", true},    {"datalink5_option", true},
    {"datalink5_1_option", false}, {"datalink5_2_option", false}, {"lang", true},
    {"autoupdate", true},          {"stylecolor", false},
};

// The keys are complete as they stand: FindLangInteger adds no language prefix, so one value
// serves English and Chinese alike. The numbers are kept as integers here, unlike the numeric
// defaults of kPlainTexts, which are strings.
const TLangInteger kIntegers[] = {
    {"aboutimage_x", 16},
    {"aboutimage_y", 16},
    {"aboutimage_w", 589},
    {"aboutimage_h", 427},
};

// Defaults are text even where they look like numbers, so a percent sign or a unit can stay in
// them. Some depend on one another: cacl1 * cacl2 / cacl3 is 2300 * 153 / 16 = 21993.75, the
// default of cacl18, and that times cacl4 (4) is 87975, the default of cacl19. Changing one of the
// first four means working out these two again. Texts that differ by language have a row for each,
// such as eStart1 and cStart1, rather than two columns.
const TLangText kPlainTexts[] = {
    {"icon", ""},          {"aboutimage", ""},     {"abouticon", ""},
    {"firmwareicon", ""},  {"dataicon", ""},       {"calcicon", ""},
    {"bsicon", ""},        {"styleimage", ""},     {"software_version", "V1.0.0"},
    {"update_server", ""}, {"updateimage", ""},    {"cacl1", "2300"},
    {"cacl2", "153"},      {"cacl3", "16"},        {"cacl4", "4"},
    {"cacl5", "740"},      {"cacl6", "12"},        {"cacl7", "3.3V"},
    {"cacl8", "3.6V"},     {"cacl9", "2.7V"},      {"cacl10", "39.6V"},
    {"cacl11", "42.2V"},   {"cacl12", "32.4V"},    {"cacl13", "3064"},
    {"cacl14", "3343"},    {"cacl15", "2507"},     {"cacl16", "Governor_High"},
    {"cacl17", "77.5%"},   {"cacl18", "21993.75"}, {"cacl19", "87975"},
    {"eStart1", "Start"},  {"eStart2", "Stop"},    {"cStart1", "开始"},
    {"cStart2", "停止"},
};

// Each row gives a base name, the English text and the Chinese text, in that order; swapping the
// last two would swap the languages. The & in a menu text marks the letter that picks the entry.
// Chinese texts carry it in brackets at the end, as in "文件(&F)", so the same letter works in both
// languages. LangFileText without a default does not search this table, so a caller that wants a
// caption's default gets the row from FindLangPair.
const TLangPair kCaptionPairs[] = {
    {"Title", "Quenby ESC System V3.0", "Quenby昆比科技电调调制软件 V3.0"},
    {"TabAbout", "About", "关于"},
    {"TabFirmware", "Firmware Upgrade", "固件更新"},
    {"TabData", "Data Recorder", "数据记录"},
    {"TabCale", "Speed Calculator", "速度计算"},
    {"StateGroup", "Connection State", "连接状态"},
    {"Esc", "ESC", "电调"},
    {"Busy", "Busy", "工作指示"},
    {"SettingGroup", "Setting To ESC", "设置电调"},
    {"Update", "Write ESC", "参数写入电调"},
    {"UpdateCard", "Write Card", "参数写入设定盒"},
    {"Default", "Default", "恢复出厂设置"},
    {"UpdateHelp", "Write ESC", "参数写入电调"},
    {"DefaultHelp", "Default", "恢复出厂设置"},
    {"Upgrade", "Upgrade", "升级"},
    {"Version", "Database Version", "数据库版本"},
    {"Info", "Info", "状态信息"},
    {"Controller", "Controller", "连接器件类型"},
    {"Hardware", "Hardware Version", "硬件版本"},
    {"Firmware", "Firmware Version", "固件版本"},
    {"UpgradeFirmware", "Firmware Upgrade", "可升级固件"},
    {"Process", "Progress Status:Please Waiting...", "处理中，请稍候..."},
    {"Color", "Color", "颜色"},
    {"Rotation", "Rotation", "转向"},
    {"CW", "CW", "正转"},
    {"CCW", "CCW", "反转"},
    {"Red", "Red", "红"},
    {"Blue", "Blue", "蓝"},
    {"Green", "Green", "绿"},
    {"StartScan", "Scan", "扫描"},
    {"File", "&File", "文件(&F)"},
    {"File_menu_english", "&English", "&English"},
    {"File_menu_chinese", "Simplified &Chinese", "Simplified Chinese(&C)"},
    {"File_menu_export", "Export Setting", "输出设置参数表"},
    {"File_menu_import", "Import Setting", "导入设置参数表"},
    {"File_menu_print", "Print Setting", "打印设置参数表"},
    {"File_menu_style", "Style", "界面风格"},
    {"File_menu_version", "Suppor Version", "支持版本"},
    {"File_menu_demo", "Demo", "演示"},
    {"File_menu_exit", "E&xit", "退出系统(&X)"},
    {"Device", "&Device", "器件(&D)"},
    {"Device_menu_esc", "ESC Speed Controller", "电调"},
    {"Device_menu_motor", "Motor Checker", "无刷分析仪"},
    {"Device_menu_lcd", "LCD Program Card", "2合1设定盒"},
    {"Help", "&Help", "帮助(&H)"},
    {"Help_menu_help", "&Help...", "帮助(&H)..."},
    {"Help_menu_about", "&About...", "关于(&A)..."},
    {"Help_menu_history", "&Revision History...", "更新历史(&R)..."},
    {"Help_menu_update", "&Update...", "更新(&U)..."},
    {"Help_menu_dbupdate", "&Database Update...", "数据库更新(&D)..."},
    {"Desired_head_speed", "Desired Head Speed", "期望大桨转速"},
    {"Teeth_of_main_gear", "Teeth of Main Gear", "主齿盘"},
    {"Teeth_of_pinion", "Teeth of Pinion", "马达主齿"},
    {"Magnetic_poles", "Magnetic Poles", "马达极对数"},
    {"Kv_of_motor", "KV of Motor", "马达KV"},
    {"Number_of_cells", "Number of cells", "电池节数"},
    {"Battery_type_for_voltage_cell", "Battery Type for Voltage/cell (Normal/Max/Min)",
     "单节电压 (正常电压/最大电压/最小电压)"},
    {"Battery_voltage", "Battery Voltage (Normal/Max/Min)",
     "电池电压 (正常电压/最大电压/最小电压)"},
    {"Head_remainder_enough", "Head Speed Remainder Enough? (Normal/Max/Min)",
     "对应的大桨转速 (正常电压/最大电压/最小电压)"},
    {"Should_set_governor_area", "Should Set Governor Area", "查图对应定速范围"},
    {"Should_set_throttle_value", "Should Set Throttle Value", "查图对应油门点"},
    {"RecordSave", "Save", "保存"},
    {"RecordLoad", "Load", "载入"},
    {"RecordPrint", "Print", "打印"},
    {"RecordTable", "Table", "表格"},
    {"RecordChart", "Chart", "图表"},
    {"ChannelGroup", "Channel", "通道"},
    {"Warning",
     "Warning! This calculator is ONLY available for Quenby Ardent series ESC. The misuse with "
     "other brands ESCs may cause unpredictable effect.",
     "警告！因算法存在差异，本程序仅适用于昆比科技有限公司生产的亚丹系列空模电子调速器，不可适用于"
     "其他品牌。"},
};

// One default serves both languages: with no entry in the file, engThrottleAmount and
// chsThrottleAmount both give the text of the ThrottleAmount row. A text that needs its own
// wording in each language belongs in kMessagePairs, which LangFileText searches first; a base
// present in both tables would take its default from there. Not every value is a caption: HelpUrl
// holds a relative path.
const TLangText kKeyTexts[] = {
    {"DATALINK1", "DATALINK"},
    {"DATALINK2", "DATALINK UART->ESC"},
    {"DATALINK3", "DATALINK CAN"},
    {"DATALINK4", "DATALINK CAN->ESC"},
    {"DATALINK5", "DATALINK ESC Param"},
    {"ThrottleAmount", "油门值"},
    {"MbRPM", "主旋翼转速"},
    {"MotorPoles", "电机磁极数"},
    {"MainDriveGear", "主齿数"},
    {"DriveGearRatio", "齿轮比"},
    {"RequiredRPM", "需求转速"},
    {"RequiredTH", "需求设置油门值"},
    {"MotorDriveGear", "电机齿齿数"},
    {"SettingDGR", "齿轮比设置"},
    {"ReadChannel", "读取通道"},
    {"WriteChannel", "写入通道"},
    {"Channel1", "Channel 1"},
    {"Channel2", "Channel 2"},
    {"Channel3", "Channel 3"},
    {"Channel4", "Channel 4"},
    {"Channel5", "Channel 5"},
    {"Channel6", "Channel 6"},
    {"Channel7", "Channel 7"},
    {"Channel8", "Channel 8"},
    {"Basic", "Basic"},
    {"DisConnect", "DisConnect"},
    {"Connect", "Connect"},
    {"upgrade_controller_help", ""},
    {"upgrade_hardware_help", ""},
    {"upgrade_firmware_help", ""},
    {"upgrade_version_help", ""},
    {"lcd_upgrade_controller_help", ""},
    {"lcd_upgrade_hardware_help", ""},
    {"lcd_upgrade_firmware_help", ""},
    {"lcd_upgrade_version_help", ""},
    {"calc_help", ""},
    {"setting_suggestion", ""},
    {"ThHigh", "TH is too high"},
    {"ThLow", "TH is too low"},
    {"ChartTitle", "RPM & Prop_RPM"},
    {"ChartLeft", "RPM"},
    {"ChartRight", "Prop_RPM"},
    {"btn_Exit", "Exit"},
    {"GearRadio", "Gear Radio"},
    {"MotorPloes", "Motor Ploes"},
    {"Throttle", "Throttle"},
    {"Rpm", "RPM"},
    {"PropRPM", "PropRPM"},
    {"HelpUrl", "help/help.html"},
    {"UpdateTitle", "更新信息"},
    {"UpdateCancel", "取消"},
    {"DBUpdateTitle", "更新信息"},
    {"version_file_fail", "无法读取版本文件 version_control.xml，软件和数据库版本未知。"},
};

// Messages of the update checks and their dialog, the help pages, the
// parameter file, the analyzer's record files, the language file, the model database and the
// files read at start, read through LangKey with the default of the language in force.
const TLangPair kMessagePairs[] = {
    {"UpdateAlready", "You have the latest version.", "已经是最新版本了！"},
    {"UpdateNew", "A new version is available.", "版本更新了！"},
    {"UpdateInstall", "Download", "下载"},
    {"DBUpdateAlready", "You have the latest database.", "数据库已经是最新版本了！"},
    {"DBUpdateNew", "A new model database is available.", "数据库版本更新了！"},
    {"network_connect_fail", "The update server cannot be reached.", "无法连接更新服务器。"},
    {"server_redirect_loop",
     "The update server sent the request round in a loop of redirections and never answered it.",
     "更新服务器把请求在重定向中来回转发，形成循环，始终没有答复。"},
    {"server_redirect_refused",
     "The update server sent the request on to an address the program does not follow:",
     "更新服务器把请求转到了本程序不会访问的地址："},
    {"update_address_refused", "The update names an address the program does not fetch:",
     "更新中列出的地址不是本程序会访问的地址："},
    {"update_answer_too_large", "The server's answer is too large for the file asked for.",
     "服务器的答复过大，不可能是所请求的文件。"},
    {"update_not_the_file",
     "The server sent something other than the file asked for (compressed, partial, a web page "
     "or damaged). No file was changed.",
     "服务器发来的不是所请求的文件（而是压缩的、不完整的、网页或已损坏的内容），没有更改任何文件"
     "。"},
    {"no_update_service", "No update service is configured, so updates cannot be checked.",
     "没有配置更新服务，无法检查更新。"},
    {"update_file_missing", "The update file is not available on the server.",
     "服务器上没有这个更新文件。"},
    {"update_size_unknown", "The server does not give the size of the update file.",
     "服务器没有给出更新文件的大小。"},
    {"update_too_large", "The update file on the server is larger than any update of this program.",
     "服务器上的更新文件大于本程序的任何更新。"},
    {"update_too_many_files", "The update on the server names more files than an update has.",
     "服务器上的更新列出的文件多于一次更新应有的数量。"},
    {"update_not_version_file", "The server's answer is not a version file.",
     "服务器的答复不是版本文件。"},
    {"version_file_missing", "The update server does not have the version file.",
     "更新服务器上没有版本文件。"},
    {"update_refused", "The update server refused the request.", "更新服务器拒绝了请求。"},
    {"update_server_error", "The update server failed with an error of its own.",
     "更新服务器自身出错，未能答复。"},
    {"update_proxy_login",
     "The proxy server asks for a login; the request did not reach the update server.",
     "代理服务器要求登录，请求未到达更新服务器。"},
    {"update_proxy_refused",
     "The proxy server refused to pass the request on to the update server.",
     "代理服务器拒绝把请求转给更新服务器。"},
    {"update_proxy_failed", "The proxy server could not get an answer from the update server.",
     "代理服务器未能从更新服务器得到答复。"},
    {"update_proxy_named", "Proxy server:", "代理服务器："},
    {"update_no_secure_connection",
     "The update server gives no secure connection (https) that this computer can trust.",
     "更新服务器没有提供本机可以信任的安全连接（https）。"},
    {"update_folder_unwritable", "The update cannot be saved in the program folder.",
     "无法将更新保存到程序文件夹。"},
    {"update_wrong_database",
     "The downloaded model database is for other devices or lacks what the program reads from it. "
     "No file was changed.",
     "下载的型号数据库适用于其他设备，或缺少程序需要读取的内容，没有更改任何文件。"},
    {"update_wrong_ini",
     "The downloaded settings file lacks what the program reads from it, or is for other devices. "
     "No file was changed.",
     "下载的设置文件缺少程序需要读取的内容，或适用于其他设备，没有更改任何文件。"},
    {"update_wrong_version_file",
     "The downloaded version file does not name the version offered. No file was changed.",
     "下载的版本文件没有写明所提供的版本，没有更改任何文件。"},
    {"open_fail", "No program on this computer opens this page. You can open it yourself:",
     "这台电脑上没有能打开此页面的程序。可以自行打开："},
    {"lang_save_fail", "The settings of this session could not be saved in the language file:",
     "本次的设置无法保存到语言文件："},
    {"header_save_fail", "The choices of the header could not be saved in the language file:",
     "页眉的选项无法保存到语言文件："},
    {"file_save_fail", "The file could not be saved:", "无法保存文件："},
    {"SaveFailTitle", "Save failed", "保存失败"},
    {"UpdateFailTitle", "Update check failed", "检查更新失败"},
    {"ErrorTitle", "Error", "错误"},
    {"InfoTitle", "Information", "信息"},
    {"usb_notify_fail", "The program cannot be told when a USB device is plugged in or out.",
     "注册USB设备通知失败"},
    {"btn_Ok", "Ok", "确定"},
    {"btn_Cancel", "Cancel", "取消"},
    {"dlg_btn_ok", "_OK", "确定(_O)"},
    {"dlg_btn_cancel", "_Cancel", "取消(_C)"},
    {"dlg_btn_yes", "_Yes", "是(_Y)"},
    {"dlg_btn_no", "_No", "否(_N)"},
    {"dlg_btn_open", "_Open", "打开(_O)"},
    {"dlg_btn_save", "_Save", "保存(_S)"},
    {"dlg_open", "Open", "打开"},
    {"dlg_save", "Save As", "另存为"},
    {"dlg_color", "Color", "颜色"},
    {"dlg_font", "Font", "字体"},
    {"dlg_language", "en", "zh_CN"},
    {"edit_undo", "Undo", "撤销"},
    {"edit_cut", "Cut", "剪切"},
    {"edit_copy", "Copy", "复制"},
    {"edit_paste", "Paste", "粘贴"},
    {"edit_delete", "Delete", "删除"},
    {"edit_select_all", "Select All", "全选"},
    {"WarningTitle", "Warning", "警告"},
    {"firmware_refused", "The current version (%1) can not be updated to the version (%2)!",
     "当前版本（%1）不能升级到版本（%2）！"},
    {"firmware_interim",
     "The current version (%1) can not be  updated to the version (%2) directly, do you want to "
     "update it to the interim version?",
     "当前版本（%1）不能直接升级到版本（%2），是否先升级到过渡版本？"},
    {"ConfirmTitle", "Confirm", "确认"},
    {"filter_all", "All Format Config File", "所有格式的配置文件"},
    {"filter_pdf", "PDF Config File", "PDF 配置文件"},
    {"filter_txt", "TXT Config File", "TXT 配置文件"},
    {"filter_ini", "INI File (*.txt)", "INI 文件 (*.txt)"},
    {"filter_every_file", "All files", "所有文件"},
    {"program_running",
     "The program already runs from this folder; its window is brought to the front.",
     "本程序已在此文件夹中运行，已将其窗口切换到前台。"},
    {"program_not_answering",
     "The program already runs from this folder but did not answer, so its window could not be "
     "brought to the front. Try again in a moment.",
     "本程序已在此文件夹中运行，但没有响应，无法将其窗口切换到前台。请稍后再试。"},
    {"program_waiting_title", "Waiting for the running program", "正在等待运行中的程序"},
    {"program_waiting",
     "The program already runs from this folder. This start waits for it to bring its window to "
     "the front, or to end.",
     "本程序已在此文件夹中运行。此次启动正在等待它将窗口切换到前台，或等待它结束。"},
    {"program_stop_waiting", "Stop waiting", "停止等待"},
    {"program_wait_stopped", "The wait for the copy that runs from this folder was stopped.",
     "已停止等待从此文件夹运行的程序。"},
    {"user_lock_kept",
     "The program's own lock cannot be used; it is kept as it is, and the program's socket "
     "stands for the lock:",
     "无法使用本程序自己的锁，已保持原样，由本程序的套接字代替该锁："},
    {"user_lock_failed", "The program's own lock could not be taken:", "无法获取本程序自己的锁："},
    {"lock_place_other_user", "It belongs to another user.", "它属于其他用户。"},
    {"lock_place_unopened", "The system does not let the program open it.",
     "系统不允许本程序打开它。"},
    {"copy_socket_unmade",
     "The socket %1 cannot be made (%2): a later start cannot bring this window to the front.",
     "无法建立套接字 %1（%2）：以后的启动无法将此窗口切换到前台。"},
    {"threads_start_short",
     "The program cannot start: it needs %4 more processes or threads of this user, and the limit "
     "of the user's processes (ulimit -u) leaves room for %1 (the limit is %2, with %3 in use). "
     "Raise the limit to %5 or more (ulimit -u %5), or end other programs of this user, and start "
     "it again.",
     "本程序无法启动：它还需要此用户的 %4 个进程或线程，"
     "而用户进程数上限（ulimit -u）只留出 %1 个（上限为 %2，已使用 %3 个）。"
     "请将上限提高到 %5 或以上（ulimit -u %5），或结束此用户的其他程序，然后重新启动。"},
    {"files_start_short",
     "The program cannot start: it needs %4 more open files, and the limit of open files "
     "(ulimit -n) leaves room for %1 (the limit is %2, with %3 open). Raise the limit to %5 or "
     "more (ulimit -n %5) and start it again.",
     "本程序无法启动：它还需要再打开 %4 个文件，"
     "而打开文件数上限（ulimit -n）只留出 %1 个（上限为 %2，已打开 %3 个）。"
     "请将上限提高到 %5 或以上（ulimit -n %5），然后重新启动。"},
    {"memory_start_short",
     "The program cannot start: it needs %4 MB more of the address space, and the limit of the "
     "address space (ulimit -v) leaves room for %1 MB (the limit is %2 MB, with %3 MB in use). "
     "Raise the limit to %5 MB or more (ulimit -v %6) and start it again.",
     "本程序无法启动：它还需要 %4 MB 地址空间，"
     "而地址空间上限（ulimit -v）只留出 %1 MB（上限为 %2 MB，已使用 %3 MB）。"
     "请将上限提高到 %5 MB 或以上（ulimit -v %6），然后重新启动。"},
    {"memory_step_short",
     "There is not enough memory: this needs %4 MB more of the address space, and the limit of "
     "the address space (ulimit -v) leaves room for %1 MB (the limit is %2 MB, with %3 MB in "
     "use). Raise the limit to %5 MB or more (ulimit -v %6) and try again.",
     "内存不足：此操作还需要 %4 MB 地址空间，"
     "而地址空间上限（ulimit -v）只留出 %1 MB（上限为 %2 MB，已使用 %3 MB）。"
     "请将上限提高到 %5 MB 或以上（ulimit -v %6），然后再试。"},
    {"write_too_many_files",
     "Too many files are open: the program may have %1 open at once (the limit of open files, "
     "ulimit -n).",
     "打开的文件过多：本程序最多只能同时打开 %1 个文件（打开文件数上限 ulimit -n）。"},
    {"write_system_files_full", "Too many files are open on this system.",
     "此系统上打开的文件过多。"},
    {"threads_dialog_short",
     "The file dialog is not opened: it needs %4 more processes or threads of this user, and the "
     "limit of the user's processes (ulimit -u) leaves room for %1 (the limit is %2, with %3 in "
     "use). Raise the limit to %5 or more (ulimit -u %5), or end other programs of this user, and "
     "try again.",
     "未打开文件对话框：它还需要此用户的 %4 个进程或线程，"
     "而用户进程数上限（ulimit -u）只留出 %1 个（上限为 %2，已使用 %3 个）。"
     "请将上限提高到 %5 或以上（ulimit -u %5），或结束此用户的其他程序，然后再试。"},
    {"program_other_session",
     "The program already runs from this folder as this user, started in another "
     "session (with another runtime folder), which this start cannot reach: its window "
     "cannot be brought to the front from here.",
     "本程序已由此用户在另一个会话中（使用另一个运行时文件夹）从此文件夹运行，"
     "此次启动无法与其联系，因此无法从这里将其窗口切换到前台。"},
    {"folder_other_user", "Another user runs the program from this folder.",
     "另一位用户正在从此文件夹运行本程序。"},
    {"other_user_session",
     "The program starts all the same; the settings of this session (language, calculator "
     "values, report header) will not be saved in the language file.",
     "本程序照常启动，但本次的设置（语言、计算器数值、报表页眉）不会保存到语言文件中。"},
    {"folder_lock_other_user_process",
     "A process of another user holds this folder's lock; which program it runs cannot be seen "
     "from here.",
     "另一位用户的进程持有此文件夹的锁，从这里无法看出它运行的是哪个程序。"},
    {"folder_lock_unseen",
     "Another process holds this folder's lock, and this start cannot see whose process it is or "
     "which program it runs (it may run in another process namespace, or be hidden).",
     "另一个进程持有此文件夹的锁，此次启动无法看出它属于哪位用户、运行的是哪个程序（它可能在另一个"
     "进程命名空间中运行，或被隐藏）。"},
    {"folder_lock_program", "Another program, not this one, holds the folder's lock file:",
     "另一个程序（不是本程序）持有此文件夹的锁文件："},
    {"folder_lock_other_kind",
     "Another program holds a lock of another kind (a read lock, a lock of an open file, or a "
     "flock) on the folder's lock file:",
     "另一个程序在此文件夹的锁文件上持有另一种锁（读锁、打开文件的锁或 flock 锁）："},
    {"folder_lock_not_usable", "The folder's lock file cannot be used; it is kept as it is:",
     "无法使用此文件夹的锁文件，已保持原样："},
    {"folder_lock_no_right",
     "This user may not open the folder's lock file for writing, so this start cannot hold the "
     "folder:",
     "此用户无权以写入方式打开此文件夹的锁文件，因此此次启动无法占用此文件夹："},
    {"folder_lock_failed", "The folder's lock could not be taken:", "无法获取此文件夹的锁："},
    {"lock_place_link", "It is a symbolic link.", "它是符号链接。"},
    {"lock_place_links", "It is a file with more than one name (a hard link).",
     "它是有多个名称的文件（硬链接）。"},
    {"lock_place_owner", "It belongs to a user who may not write this folder.",
     "它属于无权写入此文件夹的用户。"},
    {"lock_place_open", "Users who may not write this folder may open it.",
     "无权写入此文件夹的用户也能打开它。"},
    {"program_unasked",
     "The program already runs from this folder as this user, but this start cannot ask it to "
     "bring its window to the front, since this start's own lock could not be made:",
     "本程序已由此用户从此文件夹运行，但此次启动无法请求它将窗口切换到前台，因为无法建立此次启动自"
     "己的锁："},
    {"write_no_space", "There is no space left on the disk.", "磁盘空间已满。"},
    {"write_no_permission", "There is no permission to write in this folder.",
     "没有在此文件夹中写入的权限。"},
    {"write_read_only", "The disk or folder is read-only.", "磁盘或文件夹是只读的。"},
    {"write_other_owner",
     "The file belongs to another user, and this shared folder (one with the sticky bit) "
     "lets only a file's owner replace it.",
     "该文件属于另一位用户，而此共享文件夹（带粘滞位）只允许文件的所有者替换文件。"},
    {"lang_not_replaceable",
     "This user cannot replace the language file:", "此用户无法替换语言文件："},
    {"start_lang_unsaved",
     "The program starts all the same; the settings of this session (language, calculator "
     "values, report header) will not be saved in it.",
     "本程序照常启动，但本次的设置（语言、计算器数值、报表页眉）不会保存到其中。"},
    {"write_fail_other", "The system did not write the file", "系统未能写入文件"},
    {"write_target_folder", "It is a folder, not a file.", "它是文件夹，不是文件。"},
    {"write_target_device", "It is a device, not a file.", "它是设备，不是文件。"},
    {"write_target_pipe", "It is a named pipe, not a file.", "它是命名管道，不是文件。"},
    {"write_target_socket", "It is a socket, not a file.", "它是套接字，不是文件。"},
    {"write_target_loop", "Its symbolic links lead round in a loop and never reach a file.",
     "它的符号链接绕成循环，始终到不了文件。"},
    {"write_target_link", "The symbolic link leads to:", "符号链接指向："},
    {"write_appeared", "A file of that name appeared after the question and was not replaced.",
     "提问之后出现了同名文件，该文件未被替换。"},
    {"save_appeared_ask", "Replace it, save under another name, or cancel?",
     "要替换它、另存为其他名称，还是取消？"},
    {"save_appeared_other", "Save under another name, or cancel?", "要另存为其他名称，还是取消？"},
    {"appeared_other_user",
     "A file of another user (%1) appeared at that name after the question and was not replaced.",
     "提问之后，该名称处出现了另一位用户（%1）的文件，该文件未被替换。"},
    {"appeared_link",
     "A symbolic link appeared at that name after the question; nothing was written through it.",
     "提问之后，该名称处出现了一个符号链接；未经由它写入任何内容。"},
    {"appeared_link_nothing", "Nothing lies there yet.", "那里目前没有任何文件。"},
    {"appeared_link_replace",
     "Replace puts the new file in place of the link; what the link leads to stays as it is.",
     "“替换”会用新文件取代该链接本身；链接所指向的内容保持不变。"},
    {"appeared_not_file", "Something that is no file appeared at that name after the question.",
     "提问之后，该名称处出现了一个不是文件的对象。"},
    {"write_target_link_appeared",
     "A symbolic link appeared at that name while the file was being saved, and was not followed.",
     "保存文件期间，该名称处出现了一个符号链接，未沿其写入。"},
    {"appeared_changed",
     "The file was changed by another program after the question and was not replaced.",
     "提问之后，该文件被其他程序修改过，未被替换。"},
    {"appeared_link_other_user",
     "A symbolic link of another user (%1) appeared at that name after the question; nothing was "
     "written through it.",
     "提问之后，该名称处出现了另一位用户（%1）的符号链接；未经由它写入任何内容。"},
    {"folder_not_chosen",
     "The folder at that path is no longer the one chosen (it was moved or removed, or its disk "
     "was unmounted, since); nothing was written.",
     "该路径处的文件夹已不是当初选择的文件夹（之后被移动、删除，或其磁盘已被卸载）；未写入任何内容。"},
    {"chosen_link", "A symbolic link lies at that name; nothing was written through it.",
     "该名称处是一个符号链接；未经由它写入任何内容。"},
    {"chosen_link_other_user",
     "A symbolic link of another user (%1) lies at that name; nothing was written through it.",
     "该名称处是另一位用户（%1）的符号链接；未经由它写入任何内容。"},
    {"write_part_left",
     "The disk would not let the unfinished copy be removed either; it is left, hidden, at",
     "磁盘也不允许删除未完成的副本；它以隐藏方式留在"},
    {"btn_other_name", "Another _Name", "其他名称(_N)"},
    {"folder_gone", "The program's folder was removed while the program ran.",
     "程序运行期间，程序文件夹已被删除。"},
    {"link_of_other_user",
     "A symbolic link of another user (%1) lies at that name. It was not followed: the link and "
     "what it leads to were left as they are.",
     "该名称处是另一位用户（%1）的符号链接。未沿其写入：链接及其指向的内容均保持原样。"},
    {"file_read_only", "The file is read-only.", "该文件是只读的。"},
    {"file_hard_linked",
     "The file has other names (hard links); a save would part it from them.",
     "该文件还有其他名称（硬链接）；保存会使它与这些名称分离。"},
    {"fail_no_memory", "There is not enough memory.", "内存不足。"},
    {"fail_font",
     "A font could not be made, so the texts could not be drawn: there is not enough memory, or "
     "too many files are open.",
     "无法创建字体，因此无法绘制文字：内存不足，或打开的文件过多。"},
    {"fail_system", "The system refused the operation", "系统拒绝了该操作"},
    {"fail_internal", "The program met an internal error.", "程序内部出错。"},
    {"not_done_action", "The action was not finished.", "操作未完成。"},
    {"not_done_sheet", "The settings sheet was not written.", "设置参数表未写入。"},
    {"not_done_link", "The exchange with the device was broken off.", "与设备的通信已中断。"},
    {"not_done_start", "The program could not start.", "程序无法启动。"},
    {"db_empty", "The model database file is empty.", "型号数据库文件是空的。"},
    {"db_locked", "The model database is locked by another program. Wait a moment and try again.",
     "型号数据库被其他程序锁定，请稍候再试。"},
    {"db_damaged", "The model database is damaged (cut short or altered).",
     "型号数据库已损坏（不完整或被改动）。"},
    {"db_not_sqlite", "The model database file is not a database.", "型号数据库文件不是数据库。"},
    {"db_not_model", "The model database holds no firmware table.", "型号数据库中没有固件表。"},
    {"db_unreadable", "The model database cannot be opened (no permission to read it).",
     "型号数据库无法打开（没有读取权限）。"},
    {"db_not_file", "The model database is not a file (a folder, a pipe, a device or a socket).",
     "型号数据库不是文件（而是文件夹、管道、设备或套接字）。"},
    {"db_other_family", "The model database holds the devices of the other model database.",
     "型号数据库中是另一个型号数据库的设备。"},
    {"filter_not_read",
     "The firmware list file beside the model database cannot be read, so no firmware is offered.",
     "型号数据库旁的固件列表文件无法读取，因此不提供固件。"},
    {"start_files_fail",
     "These files of the program could not be read at start:", "启动时无法读取程序的以下文件："},
    {"file_missing", "The file is missing.", "文件不存在。"},
    {"file_not_file", "It is not a file (a folder, a pipe, a device or a socket).",
     "它不是文件（而是文件夹、管道、设备或套接字）。"},
    {"file_too_large", "It is larger than such a file can be.", "文件大于此类文件应有的大小。"},
    {"file_unreadable", "It cannot be read (no permission, or a read error).",
     "无法读取该文件（没有权限或读取出错）。"},
    {"file_not_utf8", "It is not UTF-8 text: another editor saved it in another encoding.",
     "它不是 UTF-8 文本：其他编辑器以别的编码保存了它。"},
    {"file_damaged", "It is damaged:", "文件已损坏："},
    {"file_not_picture", "It is not a picture the program can show.", "它不是程序能显示的图片。"},
    {"file_no_versions", "It names no program or database version.",
     "其中没有程序或数据库的版本。"},
    {"file_left_unchanged", "The file was left as it was.", "文件保持原样。"},
    {"start_lang_builtin", "The built-in texts and settings apply.", "使用内置的文字和设置。"},
    {"start_lang_decoded",
     "Each character of it that is not UTF-8 shows as \uFFFD, and the file is not saved: the "
     "settings of this session are not kept. Save it as UTF-8 to use it whole.",
     "其中不是 UTF-8 的字符显示为 \uFFFD，且不保存该文件：本次的设置不会保留。将其另存为 UTF-8 "
     "即可完整使用。"},
    {"start_versions_unknown",
     "The program and database versions are unknown: the title shows none.",
     "程序和数据库的版本未知：标题中不显示版本。"},
    {"start_filter_none", "No firmware of its model database is offered.",
     "不提供其型号数据库中的固件。"},
    {"start_names_own", "Firmware versions are shown under their own names.",
     "固件版本以其本身的名称显示。"},
    {"start_style_builtin", "The built-in look applies.", "使用内置的界面风格。"},
    {"start_picture_none", "The picture is not shown.", "不显示该图片。"},
    {"start_help_none", "The help start page is not shown.", "不显示帮助首页。"},
    {"start_db_unused",
     "The devices it is for are not recognised. Help > Database Update puts the right database "
     "in place.",
     "无法识别它所对应的设备。“帮助 > 数据库更新”会放入正确的数据库。"},
    {"record_speed", "Speed (RPM)", "转速 (RPM)"},
    {"record_voltage", "Voltage (V)", "电压 (V)"},
    {"record_current", "Current (A)", "电流 (A)"},
    {"record_average", "Average", "平均值"},
    {"record_maximum", "Maximum", "最大值"},
    {"record_minimum", "Minimum", "最小值"},
    {"adjust_title", "Wave-table adjuster", "波表调节器"},
    {"firmware_demo", "Demo, no device", "演示，未连接设备"},
    {"firmware_demo_version", "None (demo)", "无（演示）"},
    {"firmware_none", "No firmware for this device", "没有适用于此设备的固件"},
    {"importerror",
     "The file holds the settings of another device or firmware version. Nothing was imported.",
     "不能导入其他版本的设置参数，未导入任何参数。"},
    {"import_unreadable", "The file cannot be read. Nothing was imported.",
     "无法读取文件，未导入任何参数。"},
    {"import_not_file",
     "The name is not that of a file (a folder, a pipe, a socket or a device). Nothing was "
     "imported.",
     "该名称不是文件（而是文件夹、管道、套接字或设备），未导入任何参数。"},
    {"import_too_large", "The file is too large for a parameter file. Nothing was imported.",
     "该文件太大，不是参数文件，未导入任何参数。"},
    {"import_empty", "The file is empty. Nothing was imported.", "文件是空的，未导入任何参数。"},
    {"import_not_parameters",
     "The file is not a parameter file of this program. Nothing was imported.",
     "该文件不是本程序的参数文件，未导入任何参数。"},
    {"import_no_values", "The file holds no values for this page. Nothing was imported.",
     "文件中没有本页的参数，未导入任何参数。"},
    {"import_file_device", "Device of the file:", "文件的器件："},
    {"import_this_device", "This device:", "当前器件："},
    {"import_utf8", "UTF-8 text", "UTF-8 文本"},
    {"import_steps", "steps of", "步长"},
    {"import_done", "Every value of the page was imported from the file.",
     "已从文件导入本页的全部参数。"},
    {"import_partial", "The file set only some items; the others keep their values. Items set:",
     "文件只设置了部分项目，其余项目保持原值。已设置的项目："},
    {"export_done", "The settings were saved to the file.", "参数已保存到文件。"},
    {"print_done", "The settings sheet was saved to the PDF file.",
     "设置参数表已保存到 PDF 文件。"},
    {"record_unreadable", "The file cannot be read. The table was not changed.",
     "无法读取该文件，表格未更改。"},
    {"record_not_record",
     "The file is not a record file of the data recorder. The table was not changed.",
     "该文件不是数据记录文件，表格未更改。"},
    {"record_not_file",
     "The name is not that of a file (a folder, a pipe, a socket or a device). The table was not "
     "changed.",
     "该名称不是文件（而是文件夹、管道、套接字或设备），表格未更改。"},
    {"record_too_large", "The file is too large for a record file. The table was not changed.",
     "该文件太大，不是数据记录文件，表格未更改。"},
    {"file_size_limit", "Largest size:", "最大大小："},
    {"record_incomplete", "The record file is incomplete. The table was not changed.",
     "记录文件不完整，表格未更改。"},
    {"record_missing_row", "First missing row:", "缺失的第一行："},
    {"record_missing_key", "Missing key:", "缺失的键："},
    {"record_cut_line", "No line break ends its last line, which may have been cut short:",
     "最后一行没有以换行符结尾，可能已被截断："},
    {"record_while_reading",
     "The log is being read from the analyzer. Load or save a record once the read has ended or "
     "been stopped.",
     "正在从分析仪读取日志。请在读取结束或停止后再加载或保存记录文件。"},
    {"record_not_number", "A value in the record file is not a number. The table was not changed.",
     "记录文件中有一个值不是数字，表格未更改。"},
    {"record_out_of_range",
     "A number in the record file is out of range. The table was not changed.",
     "记录文件中有一个数值超出范围，表格未更改。"},
    {"record_allowed", "Allowed:", "允许范围："},
    {"page_list_too_long", "Not shown: its value list has more than 10000 entries.",
     "未显示：其取值列表超过 10000 项。"},
    {"download_fail", "The download failed. No file was changed.", "下载失败，没有更改任何文件。"},
    {"download_incomplete",
     "The download ended before the whole file had arrived. No file was changed.",
     "下载在文件完整到达之前就中断了，没有更改任何文件。"},
    {"update_archive_fail", "The downloaded update is damaged. No file was changed.",
     "下载的更新文件已损坏，没有更改任何文件。"},
    {"update_write_fail", "The update could not be saved in the program folder.",
     "无法将更新保存到程序文件夹。"},
    {"installer_fail",
     "The update was downloaded to the program folder, but its installer could not be started.",
     "更新已下载到程序文件夹，但无法启动安装程序。"},
    {"setting_verdict_lost",
     "The adapter was pulled out before the device answered the write: the settings may not have "
     "arrived. They are read from the device again at the next connection.",
     "设备应答写入之前适配器被拔出：参数可能没有写入。下次连接时将重新从设备读取参数。"},
    {"default_verdict_lost",
     "The adapter was pulled out before the device answered: the factory settings may not have "
     "been restored. They are read from the device again at the next connection.",
     "设备应答之前适配器被拔出：出厂设置可能没有恢复。下次连接时将重新从设备读取参数。"},
    {"default_restored_pulled",
     "The device restored its factory settings. The adapter was pulled out before they were read "
     "back: they are read from the device again at the next connection.",
     "设备已恢复出厂设置。读回参数之前适配器被拔出：下次连接时将重新从设备读取参数。"},
    {"default_restored_unread",
     "The device restored its factory settings, but reading them back failed: the page does not "
     "show them.",
     "设备已恢复出厂设置，但读回参数失败：页面显示的不是设备的参数。"},
    {"upgrade_verdict_lost",
     "The adapter was pulled out before the device answered the last part of the firmware: the "
     "upgrade may not have arrived. Its firmware version is read again at the next connection.",
     "设备应答固件的最后部分之前适配器被拔出：升级可能没有完成。下次连接时将重新读取其固件版本"
     "。"},
    {"upgrade_verdict_lost_channel",
     "The adapter was pulled out before the device answered the last part of the firmware: the "
     "upgrade may not have arrived. A scan of the channels reads its firmware version again.",
     "设备应答固件的最后部分之前适配器被拔出：升级可能没有完成。扫描通道时将重新读取其固件版本。"},
    {"log_read_cut",
     "The adapter was pulled out during the log read: the tables hold only the records that "
     "arrived before it.",
     "读取记录时适配器被拔出：表格中只有此前收到的记录。"},
    {"settings_block_short",
     "The device ended its settings block early: the page does not show its values.",
     "设备提前结束了参数数据块：页面显示的不是设备的参数。"},
    {"mode_read_failed", "The settings of the mode could not be read:", "未能读取该模式的设置："},
    {"link_no_link", "The device is not connected.", "设备未连接。"},
    {"link_stopped", "The operation ended before the device answered.",
     "操作在设备应答之前已结束。"},
    {"link_connect_not_sent", "The connect command could not be sent through the adapter.",
     "无法通过适配器发送连接命令。"},
    {"link_unanswered", "The device did not answer.", "设备没有应答。"},
    {"link_read_failed", "The settings block did not arrive from the device.",
     "未能从设备收到参数数据块。"},
    {"link_write_failed", "The device did not take the settings.", "设备没有接收参数。"},
    {"link_defaults_not_sent", "The restore command could not be sent through the adapter.",
     "无法通过适配器发送恢复出厂设置命令。"},
    {"link_verdict_lost", "The adapter was pulled out before the device answered.",
     "设备应答之前适配器被拔出。"},
    {"link_cut_short", "The adapter was pulled out during the transfer.",
     "传输过程中适配器被拔出。"},
    {"upgrade_first_image_failed", "The device did not take the first part of the firmware.",
     "设备没有接收固件的第一部分。"},
    {"upgrade_second_image_failed", "The device did not take the second part of the firmware.",
     "设备没有接收固件的第二部分。"},
    {"upgrade_identity_failed", "The device's identity could not be read again before the upgrade.",
     "升级前未能再次读取设备信息。"},
    {"upgrade_not_found", "The database holds no firmware of this version for the device.",
     "数据库中没有该设备此版本的固件。"},
    {"upgrade_file_damaged", "The firmware in the database is damaged.", "数据库中的固件已损坏。"},
    {"upgrade_database_fail", "The database could not be read.", "无法读取数据库。"},
    {"upgrade_demo_refused",
     "This firmware is for the demo models only; it is not written to a real device.",
     "此固件仅用于演示型号，不会写入真实设备。"},
    {"upgrade_fault", "A fault stopped the upgrade.", "升级因故障而中止。"},
    {"upgrade_succ", "Upgrade complete.", "升级成功！"},
    {"Upgrade_fail", "The upgrade failed; please try again.", "升级失败,请重新升级!"},
    {"NoAdapter", "No USB adapter found: plug the adapter in.", "未找到USB适配器：请插入适配器。"},
    {"AdapterNotOpened",
     "The USB adapter was found but could not be opened:", "已找到USB适配器，但无法打开："},
    {"AdapterNodeRefused",
     "This user may not open the USB adapter %1. Copy the rule file %2 into /etc/udev/rules.d/ "
     "and run as root: udevadm control --reload-rules && udevadm trigger "
     "--subsystem-match=hidraw (or plug the adapter in again). The adapter is then opened by "
     "itself.",
     "当前用户无权打开USB适配器 %1。请将规则文件 %2 复制到 /etc/udev/rules.d/，并以 root "
     "身份运行：udevadm control --reload-rules && udevadm trigger "
     "--subsystem-match=hidraw（或重新插入适配器）。之后适配器会自动打开。"},
    {"TitleDatabase", "Database:", "数据库:"},
    {"Governor_High", "Governor_High", "高转速定速"},
    {"Governor_Low", "Governor_Low", "低转速定速"},
};

// FindLangPair searches these rows only after kCaptionPairs, so a base name repeated here would be
// hidden by the caption row. The About_ prefix keeps the names apart.
const TLangPair kAboutPairs[] = {
    {"About_title", "About", "关于"}, {"About_label1", "", ""},     {"About_label2", "", ""},
    {"About_label3", "", ""},         {"About_btncredits", "", ""}, {"About_btnok", "", ""},
};

// Taking the array by reference lets the compiler supply N, so the count cannot fall out of step
// with the rows. A plain pointer would not compile here, which keeps a table of unknown length
// from being passed.
template <class T, size_t N>
TLangTable<T> Table(const T (&rows)[N]) {
  // For kIntegers, N is 4. The array has static storage, so its address stays good until the
  // program ends.
  return {rows, N};
}

// Shared by all the lookups. The name argument picks the key field of a row, because TLangPair
// calls it Base while the other row types call it Key. The search is linear, which suits tables of
// this size, and the result points at the row itself; callers must not free it.
template <class T, class Name>
const T* Find(const TLangTable<T>& table, const char* key, Name name) {
  // The first match wins, so of two rows in one table whose keys AsciiSameText holds equal, the
  // second could not be reached. Check for that, not just for identical spelling, before adding a
  // row.
  for (const T& row : table)
    if (AsciiSameText(name(row), key)) return &row;
  // An unknown key is an ordinary outcome and not an error; callers must test for null before they
  // read the row.
  return nullptr;
}

// The limit of open files in force, as a number ("?" when none can be read).
std::string OpenFileLimitText() {
  // Cleared first so that no field is read uninitialised, whatever getrlimit does.
  rlimit files{};
  // Without the test for RLIM_INFINITY an unlimited process would show a meaningless number of
  // twenty digits. The question mark keeps the sentence around it readable in both cases.
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return "?";
  // rlim_cur is the soft limit, the one the system enforces and ulimit -n shows; the hard limit in
  // rlim_max may be higher and would mislead the user. A soft limit of 1024 gives "1024".
  return std::to_string(files.rlim_cur);
}

}  // namespace

// The arrays are in the unnamed namespace, so other files can reach them only through these
// accessors. Use this one to walk through all options, and FindLangOption for a single key.
TLangTable<TLangOption> LangOptions() { return Table(kOptions); }
// Walking the table visits the rows in the order they are written above.
TLangTable<TLangInteger> LangIntegers() { return Table(kIntegers); }
// These keys are whole. Putting LangKeyOf's prefix in front of one gives a name that has no row
// here.
TLangTable<TLangText> LangPlainTexts() { return Table(kPlainTexts); }
// The rows hold base names. For the name used in the file each needs LangKeyOf, which makes two
// keys of a row: Title gives engTitle and chsTitle.
TLangTable<TLangPair> LangCaptionPairs() { return Table(kCaptionPairs); }
// Base names as well, although the row type calls the field Key: LangFileText puts the language
// prefix in front of them before it reads the file.
TLangTable<TLangText> LangKeyTexts() { return Table(kKeyTexts); }
// Kept apart from the captions for callers that want just these rows; FindLangPair treats the two
// tables as one.
TLangTable<TLangPair> LangAboutPairs() { return Table(kAboutPairs); }
// Some of these texts hold marks such as %1 that are replaced after the lookup. Both languages
// must carry the same marks: WriteFailureReason fills %1 of write_too_many_files in whichever text
// it is given, and a translation without it would lose the number.
TLangTable<TLangPair> LangMessagePairs() { return Table(kMessagePairs); }

// Searches the messages alone; a caption such as Title gives null here. Base is the name without
// its language prefix, so "engUpdateNew" is not found while "UpdateNew" is.
const TLangPair* FindLangMessage(const char* Base) {
  // The row is returned whole, with both languages in it, so the choice between them is left to
  // the caller, as LangFileText does.
  return Find(LangMessagePairs(), Base, [](const TLangPair& row) { return row.Base; });
}

// Looks through the captions and then the About rows, but not the messages, which have
// FindLangMessage. Null means that neither table has the name.
const TLangPair* FindLangPair(const char* Base) {
  // Both tables have rows of the same type, so one key picker serves the two searches.
  const auto name = [](const TLangPair& row) { return row.Base; };
  const TLangPair* row = Find(LangCaptionPairs(), Base, name);
  // The second search runs only when the first found nothing: Title is answered from the captions,
  // About_title takes both steps.
  return row ? row : Find(LangAboutPairs(), Base, name);
}

// Finds a text whose single default stands for both languages, so unlike the pair lookups the
// caller has no language to choose afterwards.
const TLangText* FindLangKeyText(const char* Base) {
  return Find(LangKeyTexts(), Base, [](const TLangText& row) { return row.Key; });
}

// Builds the name under which a text is kept in the file. The prefix is joined on without a
// separator and Base keeps its spelling: "Title" becomes "chsTitle" or "engTitle". Files already
// in use hold these names, so a changed prefix or base name would leave their entries unread and
// bring back the defaults.
std::string LangKeyOf(bool Chinese, const std::string& Base) {
  // The brackets are needed because + binds tighter than ?:. Without them the Chinese branch would
  // be the bare "chs", the same key for every text.
  return (Chinese ? "chs" : "eng") + Base;
}

// Reads one text with a default that the caller chose. This is the form for captions and other
// bases whose default the shorter overload does not look up.
std::string LangFileText(const TMemIniFile* Ini, bool Chinese, const std::string& Base,
                         const std::string& Default) {
  // With no language file loaded, the default is the answer, so callers may pass null instead of
  // testing for it themselves.
  if (!Ini) return Default;
  // Both languages share one section; only the prefix of the key tells their entries apart.
  return Ini->ReadString(LangCommonSection, LangKeyOf(Chinese, Base), Default);
}

// Reads one text with the built-in default of the asked language. The tables are searched before
// the file is read, since the default must be at hand for the call that reads it. A base that
// neither the messages nor the key texts know still works when the file has an entry for it.
std::string LangFileText(const TMemIniFile* Ini, bool Chinese, const std::string& Base) {
  // Stays empty for a base in neither table. That includes captions: "Title" without an entry in
  // the file comes back empty, although kCaptionPairs has a row for it.
  std::string fallback;
  // Messages go first and choose by language: "UpdateInstall" falls back to "Download" or "下载".
  // Only when there is no such message is the one default of a key text taken, so "HelpUrl" gives
  // "help/help.html" either way.
  if (const TLangPair* message = FindLangMessage(Base.c_str()))
    fallback = Chinese ? message->Chinese : message->English;
  else if (const TLangText* row = FindLangKeyText(Base.c_str()))
    fallback = row->Default;
  // Passing the fourth argument selects the overload above, which also deals with a null Ini.
  return LangFileText(Ini, Chinese, Base, fallback);
}

// Takes the key as it stands in the table, with no language prefix. The result is null for a key
// with no row, so a misspelt option shows up as a missing row and not as a flag that is off.
const TLangOption* FindLangOption(const char* Key) {
  return Find(LangOptions(), Key, [](const TLangOption& row) { return row.Key; });
}

// A missing row is null here as well, which a caller can tell from a row whose number happens to
// be 0.
const TLangInteger* FindLangInteger(const char* Key) {
  return Find(LangIntegers(), Key, [](const TLangInteger& row) { return row.Key; });
}

// The language is already part of the key where it matters: a caller asks for "eStart1" or
// "cStart1" itself. This table is not searched by LangFileText, so its defaults reach a caller
// only through this lookup or LangPlainTexts.
const TLangText* FindLangPlainText(const char* Key) {
  return Find(LangPlainTexts(), Key, [](const TLangText& row) { return row.Key; });
}

// Sorts an exception into one of the fail_ messages by its type. The order of the tests matters,
// since an object that matches several of them gets the answer of the first. The result is a key
// and not a text, which leaves the language to the caller, and it is null for an exception that
// speaks for itself.
const char* FailureReasonKey(const std::exception& e) {
  // Null tells ActionFailureText to show the exception's own text. This test comes first so that
  // no later one can put a general sentence in place of that text.
  if (dynamic_cast<const Exception*>(&e)) return nullptr;
  // Ahead of the memory test so that a font failure keeps its own message, which names too many
  // open files as a cause besides memory.
  if (dynamic_cast<const EFontUnavailable*>(&e)) return "fail_font";
  // Standard containers throw length_error when asked for more than they can ever hold, which for
  // the user comes to the same as an allocation that failed.
  if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
    return "fail_no_memory";
  // Catches derived types too, among them the errors of std::filesystem and of streams. The
  // error's name is added later by ActionFailureText.
  if (dynamic_cast<const std::system_error*>(&e)) return "fail_system";
  // Whatever is left, such as out_of_range or logic_error, gets one general sentence. Its what()
  // text is written for programmers and is not shown.
  return "fail_internal";
}

// Makes a text of two lines: why the action failed, then what was not done. With a system_error
// for EACCES and the key not_done_sheet, and English texts from the callback, it reads "The system
// refused the operation (EACCES)" and below it "The settings sheet was not written." NotDoneKey
// must name a message the callback knows, because it is looked up without a check.
std::string ActionFailureText(const std::exception& e, const char* NotDoneKey,
                              const std::function<std::string(const char* key)>& text) {
  const char* reasonKey = FailureReasonKey(e);
  // what() is used only when FailureReasonKey gave null, and goes in as it is, without passing
  // through the callback.
  std::string reason = reasonKey ? text(reasonKey) : std::string(e.what());
  // The general sentence for a system error does not say which error it was, so its name is added
  // where there is one. Other exceptions skip this block and keep their reason unchanged.
  if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
    // Only in these two categories is the value an errno number. Others count for themselves: the
    // stream category uses 1 for its general error, which would be shown wrongly as EPERM.
    // strerrorname_np gives the symbol, the same in every language, and null for a number it does
    // not know.
    const char* name = system->code().category() == std::generic_category() ||
                               system->code().category() == std::system_category()
                           ? strerrorname_np(system->code().value())
                           : nullptr;
    // A null name adds nothing, so the reason does not end in empty brackets.
    if (name) reason += std::string(" (") + name + ")";
  }
  // The reason stands first and the outcome last, on a line of its own. Both come from the
  // caller's language when the reason had a key.
  return reason + "\n" + text(NotDoneKey);
}

// Turns the errno of a failed write into a sentence for the user. code must be the value saved
// right after the failing call, since later calls may change errno. The common causes have
// messages that say what is wrong; the rest share one sentence with the symbol added. This
// overload knows nothing of the file, so it cannot tell a shared folder's rule from a plain lack
// of rights.
std::string WriteFailureReason(int code, const std::function<std::string(const char* key)>& text) {
  // EPERM has no case of its own and falls to the general sentence, where its name is shown; only
  // the overload with a path gives it a closer reason.
  switch (code) {
    case ENOSPC:
    // A used-up quota counts as a full disk: the user cannot write more, even if the disk itself
    // has room left.
    case EDQUOT:
      return text("write_no_space");
    // Means that the rights on the file or folder forbid the write; a read-only file system
    // reports EROFS and has its own case below.
    case EACCES:
      return text("write_no_permission");
    // Kept apart from EACCES because changing the rights of the folder would not help here.
    case EROFS:
      return text("write_read_only");
    // The limit of this one process, as opposed to ENFILE, the limit of the whole system. Only
    // this one has a number to show.
    case EMFILE:
      // The limit is read while the message is made. With 1024 in force the English text says that
      // the program "may have 1024 open at once"; when no number can be had it shows "?" in that
      // place.
      return ReplaceAllText(text("write_too_many_files"), "%1", OpenFileLimitText());
    // Other programs may have used up the files, so the message names no limit of this program.
    case ENFILE:
      return text("write_system_files_full");
    default:
      // Leaves the switch so that all the other codes share the ending below.
      break;
  }
  // Zero and negative values are no errno, so they are not looked up and the sentence goes out
  // without a name.
  const char* name = code > 0 ? strerrorname_np(code) : nullptr;
  // An EIO gives "The system did not write the file (EIO)". The message has no full stop in the
  // table because the brackets may follow it; fail_system is written the same way for
  // ActionFailureText.
  return text("write_fail_other") + (name ? std::string(" (") + name + ")" : std::string());
}

// The form for callers that know which file was to be written. It looks for the one cause that the
// number alone cannot show, another user's file in a folder with the sticky bit, and leaves
// everything else to the overload above.
std::string WriteFailureReason(int code, const std::string& Path,
                               const std::function<std::string(const char* key)>& text) {
  // Replacing another user's file in a sticky folder can fail with either code, so both are let
  // through. The codes are tested first, which means ReplaceFault looks at the path only when its
  // answer can matter: an ENOSPC goes straight on.
  if ((code == EPERM || code == EACCES) && ReplaceFault(Path) == TReplaceFault::OtherOwner)
    return text("write_other_owner");
  // Also reached by EPERM and EACCES when ReplaceFault finds another cause or none. EACCES then
  // reads as missing permission, and EPERM as the general sentence with its name.
  return WriteFailureReason(code, text);
}
