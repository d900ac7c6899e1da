-- Neovim's own LSP client against quillon-lsp: opens the listing, waits for
-- its diagnostics, asks for definition, references, hover, rename and
-- formatting, applies the edits, and writes what it got, one line each, to
-- QUILLON_OUT. Run by run-neovim.sh: nvim --headless -u NONE -c 'luafile ...'.
local out = assert(io.open(os.getenv("QUILLON_OUT"), "w"))
local function say(text) out:write(text, "\n") end

local function range(r)
  return string.format("%d:%d-%d:%d", r.start.line, r.start.character, r["end"].line,
                       r["end"].character)
end

local function run()
  vim.cmd("edit " .. vim.fn.fnameescape(os.getenv("QUILLON_FIXTURE")))
  local buf = vim.api.nvim_get_current_buf()
  local id = vim.lsp.start_client({
    name = "quillon-lsp",
    cmd = { os.getenv("QUILLON_LSP") },
    root_dir = vim.fn.fnamemodify(os.getenv("QUILLON_FIXTURE"), ":h"),
    init_options = { charset = "intl" },
  })
  assert(id, "the client did not start")
  vim.lsp.buf_attach_client(buf, id)
  local client = vim.lsp.get_client_by_id(id)

  assert(vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 20),
         "no diagnostics came")
  local severities = { "error", "warning", "information", "hint" }
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    say(string.format("diagnostic %d:%d-%d:%d %s %s", d.lnum, d.col, d.end_lnum, d.end_col,
                      severities[d.severity], d.message))
  end

  local function ask(method, line, character, extra)
    local params = { textDocument = { uri = vim.uri_from_bufnr(buf) },
                     position = { line = line, character = character } }
    for k, v in pairs(extra or {}) do params[k] = v end
    local answer, err = client.request_sync(method, params, 10000, buf)
    assert(answer, method .. ": " .. tostring(err))
    assert(not answer.err, method .. ": " .. vim.inspect(answer.err))
    return answer.result
  end

  -- GOSUB 100 on line 20: where line 100 is.
  local definition = ask("textDocument/definition", 1, 18)
  say("definition " .. range(definition.range or definition[1].range))
  -- Every jump to line 20, and the line itself.
  local references = ask("textDocument/references", 3, 14,
                         { context = { includeDeclaration = true } })
  for _, location in ipairs(references) do say("reference " .. range(location.range)) end
  -- PRINT, and SCREW, which is SC.
  for _, at in ipairs({ { 2, 4 }, { 2, 11 } }) do
    local hover = ask("textDocument/hover", at[1], at[2])
    say("hover " .. hover.contents.value:gsub("\n", " | "))
  end

  -- SCALE becomes SIZE under both its spellings.
  local edit = ask("textDocument/rename", 1, 4, { newName = "SIZE" })
  vim.lsp.util.apply_workspace_edit(edit, client.offset_encoding)
  -- Line 100 becomes 105, and GOSUB 100 with it.
  edit = ask("textDocument/rename", 4, 1, { newName = "105" })
  vim.lsp.util.apply_workspace_edit(edit, client.offset_encoding)
  -- The edits reach the server as changes; formatting then reads them.
  local formatted = client.request_sync("textDocument/formatting", {
    textDocument = { uri = vim.uri_from_bufnr(buf) },
    options = { tabSize = 8, insertSpaces = true },
  }, 10000, buf)
  assert(formatted and not formatted.err, "formatting: " .. vim.inspect(formatted))
  vim.lsp.util.apply_text_edits(formatted.result, buf, client.offset_encoding)
  for _, line in ipairs(vim.api.nvim_buf_get_lines(buf, 0, -1, false)) do
    say("text " .. line)
  end
  assert(vim.wait(10000, function()
    for _, d in ipairs(vim.diagnostic.get(buf)) do
      if d.lnum == 2 then return true end
    end
    return false
  end, 20))
  say("diagnostics after the edits: " .. #vim.diagnostic.get(buf))

  vim.lsp.stop_client(id)
  vim.wait(5000, function() return client.is_stopped() end, 20)
end

local ok, err = pcall(run)
if not ok then say("failed: " .. tostring(err)) end
out:close()
vim.cmd(ok and "qall!" or "cquit! 1")
