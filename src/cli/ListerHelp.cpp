#include "ListerHelp.h"

#include <algorithm>

#include "charset/CharacterSet.h"

namespace quillon {

const std::string_view ListerUsage =
    "usage: quillon-list [--as bas|asc] [--msx] [--charset NAME]\n"
    "                    [--xref | --stats | --jumps | --variables | --check]\n"
    "                    [-o OUT] FILE|IMAGE::NAME...\n"
    "       quillon-list --ls IMAGE...\n"
    "       quillon-list [--as bas|asc] [--msx] [--charset NAME] --extract DIR IMAGE...\n"
    "       quillon-list --charset list | --help | --version\n"
    "       quillon-list --tokenize [--base ADDR] [-o OUT] FILE|IMAGE::NAME\n"
    "       quillon-list --renum [NEW[,OLD[,STEP]]] [--as bas|asc] [-o OUT] FILE|IMAGE::NAME\n"
    "       quillon-list --addresses [--base ADDR] [--msx] [-o OUT] FILE|IMAGE::NAME...\n"
    "       quillon-list [--disk 720|360] --put IMAGE FILE|IMAGE::NAME...\n"
    "       quillon-list --rm IMAGE::NAME...\n"
    "\n"
    "Prints the listing of MSX-BASIC programs, tokenized (.BAS) or ASCII (.ASC),\n"
    "as files or as members of disk (.DSK), cassette (.CAS), .zip or .gz images.\n"
    "\n"
    "  IMAGE::NAME   the member NAME of the image IMAGE, in any letter case:\n"
    "                GAMES.DSK::GAME.BAS, GAMES.DSK::SUB/GAME.BAS, TAPE.CAS::HELLO,\n"
    "                SET.zip::DISK1.DSK::GAME.BAS\n"
    "  --ls          print the members of each IMAGE, one a line: NAME, a TAB, its\n"
    "                kind (tokenized, ascii, binary, other, damaged, disk, cassette,\n"
    "                archive), a TAB, its size in bytes\n"
    "  --extract DIR write every BASIC member of each IMAGE into DIR (made with\n"
    "                its missing parents) as an ASCII listing, as -o writes it,\n"
    "                named after the member with .ASC;\n"
    "                a name already in DIR is never written over (NAME~2.ASC is\n"
    "                taken instead); prints IMAGE::NAME, a TAB and the file\n"
    "  --as bas|asc  read every FILE as a tokenized program or as an ASCII listing\n"
    "                (default: by content: tokenized when the first byte is 0xFF,\n"
    "                a listing when the first line that is not empty starts with\n"
    "                a digit, otherwise by the name: .BAS tokenized, else a listing)\n"
    "  --msx         write the listing as MSX-BASIC itself lists it (&O octal,\n"
    "                type marks, line pointers as numbers); with -o, as SAVE \"X\",A\n"
    "                saves it, ended by the byte 26; with --xref, an ASCII\n"
    "                listing's keywords as MSX-BASIC reads it: its lines crunched,\n"
    "                in any letter case, indented or not, in line-number order\n"
    "  --charset NAME\n"
    "                write UTF-8 text, the characters as the MSX character set NAME\n"
    "                draws them (intl, jp, kr, ru, br, ...; --charset list names\n"
    "                them all); with -o, UTF-8 with CR LF line ends, and no byte 26\n"
    "                after --msx\n"
    "  --xref        print the cross-reference: one keyword a line, a TAB, its lines\n"
    "  --stats       print bytes=N and lines=N\n"
    "  --jumps       print the jumps: one line number a line, a TAB, the lines that\n"
    "                jump to it (GOTO, GOSUB, THEN, ELSE, the lists of ON, RESTORE,\n"
    "                RESUME, RUN, RETURN, and the ranges of LIST, LLIST, DELETE and\n"
    "                RENUM), then a TAB and \"missing\" where no such line exists\n"
    "  --variables   print the variables: one a line, by the name MSX-BASIC gives\n"
    "                it (its first two characters, its type, () for an array: SC$,\n"
    "                A%()), a TAB, the names it is written as, a TAB, its lines\n"
    "  --check       print what looks wrong, one finding a line, FILE:LINE: TEXT:\n"
    "                jumps to lines that do not exist, names that MSX-BASIC reads\n"
    "                as one variable; exit status 1 when there is a finding\n"
    "  -o OUT        write the listing to OUT as an ASCII file with CR LF line ends\n"
    "                (only with one FILE); OUT may be IMAGE::NAME, a member of a\n"
    "                disk (.DSK) or cassette (.CAS) image, replaced when it is there,\n"
    "                the image made when it is missing\n"
    "  --disk 720|360\n"
    "                the disk a missing .DSK image is made as (default 720 KB): a\n"
    "                blank MSX-DOS disk that boots into Disk BASIC\n"
    "  --put IMAGE   copy each FILE into IMAGE as it is, under its own name in upper\n"
    "                case (on a cassette, its name before the dot)\n"
    "  --rm          remove each IMAGE::NAME from its image\n"
    "  --tokenize    read FILE as an ASCII listing and write the tokenized program\n"
    "                MSX-BASIC would hold after loading it, to OUT or to standard\n"
    "                output (never to a terminal); nothing is written when a line is\n"
    "                wrong, and the message names it\n"
    "  --renum [NEW[,OLD[,STEP]]]\n"
    "                renumber FILE as MSX-BASIC's RENUM NEW,OLD,STEP does (default\n"
    "                10, the first line, 10), every reference to a line with it, and\n"
    "                write it in its own form to OUT or to standard output (a\n"
    "                tokenized one never to a terminal); a reference to a line that\n"
    "                does not exist is told as FILE:LINE: Undefined line 999 in 20;\n"
    "                nothing is written where RENUM says Illegal function call\n"
    "  --addresses   print the listing with each line's address in memory in front\n"
    "                (8001 10 PRINT \"HI\"): a tokenized program's as it was saved,\n"
    "                an ASCII listing's as its tokenized form would lie\n"
    "  --base ADDR   with --tokenize and --addresses, the address of the program's\n"
    "                first line, for a memory layout other than MSX-BASIC's usual\n"
    "                one (default 0x8001; also &H8001)\n"
    "  -h, --help    print this text\n"
    "  --version     print the version\n";

std::string CharacterSetList() {
    std::string text;
    for (const CharacterSetInfo& info : CharacterSets()) {
        std::string line(info.name);
        line.resize(std::max<std::size_t>(line.size() + 1, 14), ' ');
        text += line;
        text += info.description;
        text += '\n';
    }
    return text;
}

}  // namespace quillon
