object NeuroServerForm: TNeuroServerForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'NeuroServer Interface'
  ClientHeight = 160
  ClientWidth = 300
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
