object MuxSourceForm: TMuxSourceForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Multiplexer Unit'
  ClientHeight = 261
  ClientWidth = 517
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
