/* The yardstick of the write benchmarks: a plain C program that writes rows through the raw
 * SQLite API, with nothing between it and the library.
 *
 *   baseline_sqlite DATABASE PLAN
 *
 * PLAN is a text file of lines, each a letter, a tab and tab-separated fields:
 *   P sql          run once at the start (the same PRAGMAs as the program's own connection)
 *   S sql          prepare the next statement (numbered from 0)
 *   B / C          BEGIN IMMEDIATE / COMMIT
 *   X n v1 v2 ...  bind the values to statement n and run it
 * Values are text ("\N" for NULL; "\t", "\n", "\\" escaped); SQLite's column affinity stores
 * them as the column's type, as the program's own writes are stored. The whole plan is read
 * before the first statement. Exit code 0 when every statement succeeded. */
#include <sqlite3.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char* readAll(const char* path, long* size)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return NULL;
    fseek(file, 0, SEEK_END);
    *size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* text = malloc((size_t)*size + 1);
    if (text && fread(text, 1, (size_t)*size, file) != (size_t)*size) {
        free(text);
        text = NULL;
    }
    fclose(file);
    if (text)
        text[*size] = '\0';
    return text;
}

/* Undoes the escapes in place; returns 0 for the NULL marker. */
static int unescape(char* field)
{
    if (strcmp(field, "\\N") == 0)
        return 0;
    char* out = field;
    for (char* in = field; *in; ++in) {
        if (*in == '\\' && in[1]) {
            ++in;
            *out++ = *in == 't' ? '\t' : *in == 'n' ? '\n' : *in == 'r' ? '\r' : *in;
        } else {
            *out++ = *in;
        }
    }
    *out = '\0';
    return 1;
}

static int fail(sqlite3* db, const char* what)
{
    fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: baseline_sqlite DATABASE PLAN\n");
        return 2;
    }
    long size = 0;
    char* plan = readAll(argv[2], &size);
    if (!plan) {
        fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    sqlite3* db = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK)
        return fail(db, "open");
    sqlite3_busy_timeout(db, 5000);

    sqlite3_stmt** statements = NULL;
    int statementCount = 0;
    for (char* line = plan; line && *line;) {
        char* next = strchr(line, '\n');
        if (next)
            *next++ = '\0';
        const char kind = line[0];
        char* rest = line[1] == '\t' ? line + 2 : line + 1;
        if (kind == 'P') {
            if (sqlite3_exec(db, rest, NULL, NULL, NULL) != SQLITE_OK)
                return fail(db, rest);
        } else if (kind == 'S') {
            statements = realloc(statements, sizeof(*statements) * (size_t)(statementCount + 1));
            if (sqlite3_prepare_v2(db, rest, -1, &statements[statementCount], NULL) != SQLITE_OK)
                return fail(db, rest);
            ++statementCount;
        } else if (kind == 'B') {
            if (sqlite3_exec(db, "BEGIN IMMEDIATE", NULL, NULL, NULL) != SQLITE_OK)
                return fail(db, "begin");
        } else if (kind == 'C') {
            if (sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK)
                return fail(db, "commit");
        } else if (kind == 'X') {
            char* field = strtok(rest, "\t");
            const int n = field ? atoi(field) : -1;
            if (n < 0 || n >= statementCount) {
                fprintf(stderr, "no statement %d\n", n);
                return 2;
            }
            sqlite3_stmt* statement = statements[n];
            /* strtok would run empty fields together: split by hand. */
            char* value = field + strlen(field) + 1;
            const int parameters = sqlite3_bind_parameter_count(statement);
            for (int i = 1; i <= parameters; ++i) {
                char* end = strchr(value, '\t');
                if (end)
                    *end = '\0';
                if (unescape(value))
                    sqlite3_bind_text(statement, i, value, -1, SQLITE_STATIC);
                else
                    sqlite3_bind_null(statement, i);
                value = end ? end + 1 : value + strlen(value);
            }
            if (sqlite3_step(statement) != SQLITE_DONE)
                return fail(db, sqlite3_sql(statement));
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        line = next;
    }
    for (int i = 0; i < statementCount; ++i)
        sqlite3_finalize(statements[i]);
    free(statements);
    free(plan);
    return sqlite3_close(db) == SQLITE_OK ? 0 : 1;
}
